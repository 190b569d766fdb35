//# allFunctionsCalledOnLoad
// The line above, first in the module's loader, has the browser compile the
// loader's functions while it fetches the script, off the page's thread:
// the loader runs most of them before the first frame, each compiled at its
// first call otherwise.
