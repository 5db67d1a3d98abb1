# The form compiler as a command: its usage, its exit codes, and both directions on files.
# Run with -DFORMC=<formc> -DFORMS=<test forms> -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run expected_code)
  execute_process(COMMAND ${FORMC} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "formc ${ARGN}: exit code ${code}, not ${expected_code}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_match text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "expected '${pattern}' in:\n${text}")
  endif()
endfunction()

run(0)
expect_match("${out}" "usage: formc IN OUT.bin")
run(0 --help)
expect_match("${out}" "formc --text IN OUT.dfm")
run(2 only-one-argument)
expect_match("${err}" "usage:")

# Text to binary, the binary back to text, and that text to the same binary.
run(0 ${FORMS}/every_construct.dfm ${WORK}/first.bin)
run(0 --text ${WORK}/first.bin ${WORK}/again.dfm)
run(0 ${WORK}/again.dfm ${WORK}/second.bin)
file(SHA256 ${WORK}/first.bin first)
file(SHA256 ${WORK}/second.bin second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the text written from first.bin compiles to another stream")
endif()

# A binary .dfm: its stream comes out unchanged, the resource header's 16 bytes gone.
run(0 ${FORMS}/binary_with_header.dfm ${WORK}/unwrapped.bin)
file(SIZE ${FORMS}/binary_with_header.dfm wrapped_size)
file(SIZE ${WORK}/unwrapped.bin unwrapped_size)
math(EXPR header_size "${wrapped_size} - ${unwrapped_size}")
file(READ ${WORK}/unwrapped.bin unwrapped HEX)
file(READ ${FORMS}/binary_with_header.dfm wrapped HEX OFFSET 16)
if(NOT header_size EQUAL 16 OR NOT unwrapped STREQUAL wrapped)
  message(FATAL_ERROR "the stream of a binary .dfm did not come out unchanged")
endif()
run(0 --text ${FORMS}/binary_with_header.dfm ${WORK}/from_binary.dfm)
file(READ ${WORK}/from_binary.dfm text)
expect_match("${text}" "^object Form1: TForm1\n  Caption = 'Binary'\n")

# The root object's caption, of a text form and of a binary one, as UTF-8 with its quotes
# undone; empty where the root has none, whatever its children have.
function(expect_caption form expected)
  run(0 --caption ${form} ${WORK}/caption.txt)
  file(READ ${WORK}/caption.txt caption)
  if(NOT caption STREQUAL expected)
    message(FATAL_ERROR "formc --caption ${form}: '${caption}', not '${expected}'")
  endif()
endfunction()
expect_caption(${FORMS}/every_construct.dfm "It's a form")
expect_caption(${FORMS}/text_outside_ascii.dfm "Café")
expect_caption(${FORMS}/binary_with_header.dfm "Binary")
file(WRITE ${WORK}/uncaptioned.dfm "object A: T\n  object B: T\n    Caption = 'child'\n  end\nend\n")
expect_caption(${WORK}/uncaptioned.dfm "")

# Mistakes: file:line:column and exit code 1; a damaged stream names its offset.
run(1 ${FORMS}/not_utf8.dfm ${WORK}/refused.bin)
expect_match("${err}" "not_utf8.dfm:3:14: the text is not UTF-8")
file(WRITE ${WORK}/cut.bin "TPF0")
run(1 ${WORK}/cut.bin ${WORK}/refused.bin)
expect_match("${err}" "cut.bin: form stream, offset 4")
run(1 ${WORK}/missing.dfm ${WORK}/refused.bin)
expect_match("${err}" "cannot read ${WORK}/missing.dfm: No such file or directory")

# Files that are not regular files, or larger than a program is built with, are refused
# before they are read, each with the reason; a failed write names the file written.
file(MAKE_DIRECTORY ${WORK}/pictures/folder.bmp)
execute_process(COMMAND mkfifo ${WORK}/pictures/pipe.bmp)
file(CREATE_LINK /dev/zero ${WORK}/pictures/zero.bmp SYMBOLIC)
# Sparse: the size is there at once, with no bytes to write.
execute_process(COMMAND truncate -s 3G ${WORK}/pictures/huge.bmp ${WORK}/huge.dfm)
set(picture_cases
  "folder.bmp|it is a folder"
  "pipe.bmp|it is a pipe, not a regular file"
  "zero.bmp|it is a device, not a regular file"
  "huge.bmp|it is 3221225472 bytes, more than the 2147483647 that a form stream holds"
  "absent.bmp|No such file or directory")
foreach(case IN LISTS picture_cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 picture)
  list(GET case 1 reason)
  file(WRITE ${WORK}/pictures/form.dfm "object A: T\n  Picture.Data = bitmap '${picture}'\nend\n")
  run(1 ${WORK}/pictures/form.dfm ${WORK}/refused.bin)
  expect_match("${err}" "^${WORK}/pictures/form.dfm:2:25: cannot read ${WORK}/pictures/${picture}: ${reason}\n$")
endforeach()
set(input_cases
  "/dev/zero|it is a device, not a regular file"
  "${WORK}/pictures|it is a folder"
  "${WORK}/pictures/pipe.bmp|it is a pipe, not a regular file"
  "${WORK}/huge.dfm|it is 3221225472 bytes, more than the 2147483647 that a form stream holds")
foreach(case IN LISTS input_cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 input)
  list(GET case 1 reason)
  run(1 ${input} ${WORK}/refused.bin)
  expect_match("${err}" "^cannot read ${input}: ${reason}\n$")
endforeach()
run(1 ${FORMS}/every_construct.dfm /dev/full)
expect_match("${err}" "^cannot write /dev/full: No space left on device\n$")
run(1 --text ${FORMS}/every_construct.dfm ${WORK}/no-such-folder/out.dfm)
expect_match("${err}" "^cannot open ${WORK}/no-such-folder/out.dfm for writing: No such file")

# A failed write leaves the old file as it was, byte for byte, with no temporary file beside
# it: here past a file size limit of 1 KiB (bash's ulimit -f counts KiB), with the limit's
# signal ignored and left as it is, in both directions. The new output is larger than the limit,
# the old one smaller.
string(REPEAT "00 " 4000 data)
file(WRITE ${WORK}/large.dfm "object A: T\n  Data = {${data}}\nend\n")
find_program(BASH bash REQUIRED)
set(limit_cases
  "trap '' XFSZ|stream|first.bin|out.bin"
  "trap '' XFSZ|--text|again.dfm|out.dfm"
  ":|stream|first.bin|out.bin"
  ":|--text|again.dfm|out.dfm")
foreach(case IN LISTS limit_cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 signal)
  list(GET case 1 direction)
  list(GET case 2 old)
  list(GET case 3 target)
  string(REPLACE "stream" "" option "${direction}")
  file(REMOVE_RECURSE ${WORK}/limited)
  file(MAKE_DIRECTORY ${WORK}/limited)
  file(COPY_FILE ${WORK}/${old} ${WORK}/limited/${target})
  execute_process(
    COMMAND ${BASH} -c "${signal}; ulimit -f 1; exec \"$@\"" limited
            ${FORMC} ${option} ${WORK}/large.dfm ${WORK}/limited/${target}
    RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code EQUAL 1)
    message(FATAL_ERROR "formc ${direction} past the size limit (${signal}): exit code ${code}\n${err}")
  endif()
  expect_match("${err}" "^cannot write ${WORK}/limited/${target}: File too large\n$")
  file(SHA256 ${WORK}/${old} before)
  file(SHA256 ${WORK}/limited/${target} after)
  file(GLOB left RELATIVE ${WORK}/limited ${WORK}/limited/*)
  if(NOT before STREQUAL after OR NOT left STREQUAL target)
    message(FATAL_ERROR "formc ${direction} past the size limit (${signal}) changed the old file "
                        "or left a file beside it: ${left}")
  endif()
endforeach()

# The file that takes the old one's place keeps its permissions, a new file gets the umask's,
# and a symbolic link stays a link to the file written.
function(permissions_after umask file expected)
  execute_process(COMMAND ${BASH} -c "umask ${umask}; exec \"$@\"" with-umask
                          ${FORMC} ${FORMS}/every_construct.dfm ${file} RESULT_VARIABLE code)
  execute_process(COMMAND stat -c %a ${file} OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT code EQUAL 0 OR NOT mode STREQUAL expected)
    message(FATAL_ERROR "${file} written under umask ${umask}: exit code ${code}, mode ${mode}, "
                        "not ${expected}")
  endif()
endfunction()
file(REMOVE_RECURSE ${WORK}/modes)
file(MAKE_DIRECTORY ${WORK}/modes)
permissions_after(027 ${WORK}/modes/new.bin 640)
file(WRITE ${WORK}/modes/old.bin "old")
file(CHMOD ${WORK}/modes/old.bin PERMISSIONS OWNER_READ OWNER_WRITE WORLD_READ)
permissions_after(077 ${WORK}/modes/old.bin 604)
file(WRITE ${WORK}/modes/real.bin "old")
file(CREATE_LINK real.bin ${WORK}/modes/link.bin SYMBOLIC)
run(0 ${FORMS}/every_construct.dfm ${WORK}/modes/link.bin)
file(READ_SYMLINK ${WORK}/modes/link.bin link)
file(SHA256 ${WORK}/modes/real.bin real)
if(NOT link STREQUAL "real.bin" OR NOT real STREQUAL first)
  message(FATAL_ERROR "writing through link.bin: the link names '${link}', real.bin has other bytes")
endif()
file(GLOB left RELATIVE ${WORK}/modes ${WORK}/modes/*)
list(SORT left)
if(NOT left STREQUAL "link.bin;new.bin;old.bin;real.bin")
  message(FATAL_ERROR "files left beside the written ones: ${left}")
endif()
