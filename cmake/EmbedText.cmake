# Run as a script at build time: writes OUTPUT, a source file whose function NAME returns
# the text of INPUT. Data files are compiled in this way so the file stays the one source
# and the game still has it when the copy on disk is missing or damaged.
file(READ "${INPUT}" content)
string(FIND "${content}" ")gxembed\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw-string delimiter )gxembed\"")
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT_NAME} at build time; edit that file instead.\n"
  "#include <string_view>\n\n"
  "std::string_view ${NAME}() {\n"
  "  static constexpr std::string_view kText = R\"gxembed(${content})gxembed\";\n"
  "  return kText;\n"
  "}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
