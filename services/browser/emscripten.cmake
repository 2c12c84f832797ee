# Link options of every program in the browser build (included by services/browser/ for its harness).
#
# Asyncify lets a wait deep inside the dialogue suspend on a promise of the page and resume;
# exceptions are JavaScript's, the kind Asyncify works with. Each program is a factory
# createTvlabProgram(Module) so that the page can start it again in fresh memory; the page
# calls main itself, asynchronously, and gets the exit status from its promise. The page hands
# over the WebAssembly itself (instantiateWasm), fetched from the server or embedded in the
# single-file page, so that it can tell why a program did not load. The program runs in the
# page's worker (web/page/engine.js), or in the page where no worker can paint its canvas.
target_compile_options(tvlab_core PUBLIC -fexceptions)
target_link_options(tvlab_program INTERFACE
  -fexceptions
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH
  -sMODULARIZE
  -sEXPORT_NAME=createTvlabProgram
  -sENVIRONMENT=web,worker
  -sINVOKE_RUN=0
  -sEXPORTED_RUNTIME_METHODS=[ccall]
  -sINCOMING_MODULE_JS_API=[tvlab,print,printErr,instantiateWasm]
  "-sEXPORTED_FUNCTIONS=[_main,_tvlab_canvas,_tvlab_paint_piece,_tvlab_text_changes,_tvlab_plane,_tvlab_palette,_tvlab_text,\
_tvlab_line_cursor,_tvlab_cp866_chars,\
_tvlab_report_next_unencoded,_tvlab_report_plane,_tvlab_report_paper_palette,_tvlab_report_png_buffer,_tvlab_report_set_png,\
_tvlab_report_head_buffer,_tvlab_report_head,_tvlab_report_html,_tvlab_report_html_length,\
_tvlab_check_buffer,_tvlab_check_start,_tvlab_check_picture_data,_tvlab_check_picture_length,_tvlab_check_rgb_buffer,\
_tvlab_check_picture,_tvlab_check_verdict,_tvlab_check_line]")
