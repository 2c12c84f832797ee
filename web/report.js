// "Сохранить отчёт" (#save-report): downloads the report of the session so far as one HTML file,
// at any moment: while the program runs, while it waits, after it ended. The program writes the
// report (the same code as the native --report); the page encodes each frame's PNG file once, with
// the encoder of the saved frame, and hands it to the program before it asks for the HTML.
'use strict';

(function () {
  const page = window.tvlabPage;
  const WIDTH = 640;
  const HEIGHT = 350;
  let making = false;

  async function saveReport() {
    const runtime = page.runtime();
    if (!runtime || !runtime.heap || making) return;
    making = true;
    try {
      const program = runtime.module;
      // Frames may come while a PNG is encoded (the program goes on): asked for until none is left.
      for (let frame; (frame = program._tvlab_report_next_unencoded()) >= 0;) {
        const at = program._tvlab_report_plane(frame);
        const plane = runtime.heap().slice(at, at + WIDTH * HEIGHT);
        const png = new Uint8Array(await (await page.png(plane)).arrayBuffer());
        if (page.runtime() !== runtime) return;  // started again meanwhile: that report is gone
        runtime.heap().set(png, program._tvlab_report_png_buffer(png.length));
        program._tvlab_report_set_png(frame);
      }
      const at = program._tvlab_report_html();
      const html = runtime.heap().slice(at, at + program._tvlab_report_html_length());
      page.downloadBlob(new Blob([html], { type: 'text/html;charset=utf-8' }), `${page.program}-report.html`);
    } finally {
      making = false;
      page.focusScreen();
    }
  }

  document.getElementById('save-report').addEventListener('click', saveReport);
})();
