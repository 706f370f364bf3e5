# SQLite for the browser: its amalgamation, compiled with the game. scripts/web.sh fetches
# sqlite3.c and sqlite3.h into the build tree at set-up time (docs/web.md says from where),
# so nothing is downloaded while building and nothing of it is committed.
set(DARTS_SQLITE_DIR ${CMAKE_BINARY_DIR}/_deps/sqlite CACHE PATH "Folder with sqlite3.c and sqlite3.h")
if(NOT EXISTS ${DARTS_SQLITE_DIR}/sqlite3.c)
  message(FATAL_ERROR "no SQLite amalgamation in ${DARTS_SQLITE_DIR}: run scripts/web.sh, "
                      "which fetches it, or point DARTS_SQLITE_DIR at a folder with sqlite3.c")
endif()
add_library(darts_sqlite STATIC ${DARTS_SQLITE_DIR}/sqlite3.c)
target_include_directories(darts_sqlite SYSTEM PUBLIC ${DARTS_SQLITE_DIR})
# One thread, no loadable extensions: the page has neither.
target_compile_definitions(darts_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                           SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
target_compile_options(darts_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS darts_sqlite)
