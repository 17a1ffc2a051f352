# Puts the source tree's resources folder beside the executable as a link,
# so an edited level file is what the game and its tools read next, without
# a rebuild. A folder copied there by an older build gives way to the link;
# where links cannot be made, the folder is copied instead.
# Usage: cmake -DSOURCE=dir -DLINK=path -P LinkResources.cmake
if(IS_SYMLINK "${LINK}")
  file(READ_SYMLINK "${LINK}" target)
  if(target STREQUAL SOURCE)
    return()
  endif()
  file(REMOVE "${LINK}")
elseif(EXISTS "${LINK}")
  file(REMOVE_RECURSE "${LINK}")
endif()
file(CREATE_LINK "${SOURCE}" "${LINK}" SYMBOLIC COPY_ON_ERROR)
