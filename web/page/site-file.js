// A file of the page's own site, named by its address (?assignment=): the page fetches only such a
// file, never one of another site, nor one above the site's folder.

// The address of `name` as a file of this site: inside the folder of the page, on its origin;
// null for anything else (another site, a folder above the page's, the folder itself, an address
// with a user's name or password in it).
export function siteFile(name, page = window.location.href) {
  const folder = new URL('.', page);
  let url;
  try {
    url = new URL(name, folder);
  } catch {
    return null;
  }
  if (url.origin !== folder.origin || url.protocol !== folder.protocol || url.username || url.password) return null;
  if (!url.pathname.startsWith(folder.pathname) || url.pathname === folder.pathname) return null;
  url.hash = '';
  return url;
}

