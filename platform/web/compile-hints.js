//# allFunctionsCalledOnLoad
// SPDX-License-Identifier: Zlib
// Put before a program's script (--extern-pre-js): the browser compiles all
// of the script's functions while it loads it, off the page's thread, as
// nearly all of them run at the start; otherwise each is compiled on the
// page's thread when first called, before the first frame.
