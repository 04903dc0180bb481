# Run by CPack on its staged install, before it packs it: what Debian's
# policy asks of the files beyond the plain install. The man page is
# compressed (gzip -9n: no timestamp, no file name), and the program loses
# the .comment and .note sections that CPack's plain strip leaves.
set(stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")

file(GLOB_RECURSE pages "${stage}/vase.1")
list(FILTER pages INCLUDE REGEX "/man1/vase\\.1$")
file(GLOB_RECURSE programs "${stage}/vase")
list(FILTER programs INCLUDE REGEX "/bin/vase$")
if(NOT pages OR NOT programs)
  message(FATAL_ERROR "No man page or no program under ${stage}")
endif()

foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${page}")
  endif()
endforeach()
foreach(program IN LISTS programs)
  execute_process(
    COMMAND strip --remove-section=.comment --remove-section=.note "${program}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "strip failed on ${program}")
  endif()
endforeach()
