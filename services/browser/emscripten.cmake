# Link options of every program in the browser build (included by services/browser/ for its harness).
#
# Asyncify lets a wait deep inside the dialogue suspend on a promise of the page and resume;
# exceptions are JavaScript's, the kind Asyncify works with. Each program is a factory
# createTvlabProgram(Module) so that the page can start it again in fresh memory; the page
# calls main itself, asynchronously, and gets the exit status from its promise. The page hands
# over the WebAssembly itself (instantiateWasm), fetched from the server or embedded in the
# single-file page, so that it can tell why a program did not load. The program runs in the
# page's worker (web/page/engine.js), or in the page where no worker can paint its canvas.
#
# A page downloads the program, so it is built for size (-Oz, the scaler still at its own -O2).
# Emscripten turns off the compiler's inlining of functions at -Os and -Oz and leaves it to its
# optimizer of the WebAssembly, which inlines less: the C++ library's small templates (a vector's
# resize, a string's append) stayed functions of their own, each one more function for Asyncify to
# instrument, and slower. Inlined, the program is smaller and faster.
set(size $<$<CONFIG:MinSizeRel>:-Oz>)
target_compile_options(tvlab_core PUBLIC -fexceptions ${size} -finline-functions)
#
# Asyncify instruments every function that may be on the stack when the program suspends (a wait
# for a key or for the clock, a breath of a long replay), and it counts every function that calls
# through a pointer among them, since it cannot see where such a call goes. These never suspend:
# none of them can reach a device's readKey or sleep. They are the C++ library's strings and
# containers and its exceptions, the C++ runtime's matching of a thrown exception with its catch,
# the C library's formatting of numbers, and what of the services only computes or observes (the
# checked numbers, number formats and parsing, the texts, CP866, the key log's reading, the
# transcript, the report, the assignment's reading and evaluation, and toml++ that reads it, the
# scaler) and the exports the page calls while the program waits. Left
# uninstrumented, they make the program a fifth smaller. A name that is not here is instrumented,
# which is always safe; a name here must never wait. To check the list, build with -sASSERTIONS
# (Asyncify then traps where it finds an uninstrumented function on the stack) and run the page
# tests on that site. Emscripten reads a '.' in a name as a blank, a '?' as a comma.
set(never_suspends
  std::__2::basic_string* std::__2::vector* std::__2::__split_buffer* std::__2::__vector_base*
  std::__2::allocator* std::__2::__hash_table* std::__2::__next_prime* std::__2::to_string*
  std::__2::__libcpp_refstring* std::__2::__throw_* std::logic_error* std::runtime_error*
  std::terminate* operator.new*
  __cxxabiv1::* __cxa_* __dynamic_cast
  printf_core snprintf out pad fmt_fp pop_arg __shgetc scanexp
  tvlab::store* tvlab::expOf* tvlab::divide* tvlab::decimal*
  tvlab::parseNumbers* tvlab::*RefusalNotice* tvlab::calculationErrorLine*
  tvlab::fromCp866* tvlab::cp866Code* tvlab::readKeyLog* tvlab::ScreenModel::*
  tvlab::Transcript::* tvlab::SessionReport::* tvlab::reportHtml* tvlab::reportTimeNow*
  tvlab::startPageReport* tvlab::PictureScaler::* tvlab_*
  tvlab::readAssignment* tvlab::readPageAssignment* tvlab::evaluate* tvlab::goalCondition* tvlab::AssignmentText::*
  tvlab::numberAsWritten*
  tvlab::appendAssignment*
  tvlab::page_assignment::* toml::*)
list(JOIN never_suspends "," never_suspends)
target_link_options(tvlab_program INTERFACE
  ${size}
  -fexceptions
  -sASYNCIFY
  "-sASYNCIFY_REMOVE=[${never_suspends}]"
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH
  -sMODULARIZE
  -sEXPORT_NAME=createTvlabProgram
  -sENVIRONMENT=web,worker
  -sINVOKE_RUN=0
  -sEXPORTED_RUNTIME_METHODS=[ccall]
  -sINCOMING_MODULE_JS_API=[tvlab,print,printErr,instantiateWasm]
  # Text is decoded by the browser's TextDecoder, which every browser that runs the page has.
  -sTEXTDECODER=2
  "-sEXPORTED_FUNCTIONS=[_main,_tvlab_canvas,_tvlab_paint_piece,_tvlab_text_changes,_tvlab_plane,_tvlab_palette,_tvlab_text,\
_tvlab_line_cursor,_tvlab_cp866_chars,\
_tvlab_report_next_unencoded,_tvlab_report_plane,_tvlab_report_paper_palette,_tvlab_report_png_buffer,_tvlab_report_set_png,\
_tvlab_report_head_buffer,_tvlab_report_head,_tvlab_report_html,_tvlab_report_html_length,\
_tvlab_check_buffer,_tvlab_check_start,_tvlab_check_picture_data,_tvlab_check_picture_length,_tvlab_check_rgb_buffer,\
_tvlab_check_picture,_tvlab_check_verdict,_tvlab_check_line,\
_tvlab_assignment_buffer,_tvlab_assignment_use,_tvlab_assignment_outcome]")
