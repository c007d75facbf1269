// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's side: scorm-again's SCORM 1.2 runtime as window.API, every call the package
// makes recorded in window.aufrufe. Parameters: ?start=<the package's entry page>,
// &mastery=N sets the mastery score, &verweigern=1 lets every write fail.
window.aufrufe = [];
const parameter = new URLSearchParams(location.search);
const runtime = new window.Scorm12API({ autocommit: false, logLevel: 5 });
if (parameter.has('mastery')) {
    runtime.cmi.student_data.mastery_score = parameter.get('mastery');
}
const verweigern = parameter.get('verweigern') === '1';
const api = {};
for (const name of ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit',
    'LMSGetLastError', 'LMSGetErrorString', 'LMSGetDiagnostic']) {
    api[name] = (...args) => {
        window.aufrufe.push([name, ...args]);
        if (verweigern && (name === 'LMSSetValue' || name === 'LMSCommit')) {
            return 'false';
        }
        return runtime[name](...args);
    };
}
window.API = api;
window.runtime = runtime;
addEventListener('DOMContentLoaded', () => {
    document.getElementById('paket').src = parameter.get('start');
});
