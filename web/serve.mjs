// A static file server for the built site, on localhost only.
//   node web/serve.mjs SITE_DIR [PORT]     serves until stopped and prints the address
// Tests import serveSite() and get a server on a free port; their options can send a page with a
// Content-Security-Policy ({ policies: Map of file name to policy }) and answer 404 for files that
// are there ({ missing: Set of file names }), as a server that lacks them would, and answer a POST
// ({ post(path, body): { status, body } }, the body as text), as a course system's server would.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

export function serveSite(siteDir, port = 0, { policies = new Map(), missing = new Set(), post = null } = {}) {
  const root = resolve(siteDir);
  const server = createServer(async (request, response) => {
    if (request.method === 'POST' && post) {
      const chunks = [];
      for await (const chunk of request) chunks.push(chunk);
      const answer = post(new URL(request.url, 'http://localhost').pathname, Buffer.concat(chunks).toString('utf8'));
      response.writeHead(answer.status, { 'Content-Type': 'application/json' }).end(answer.body);
      return;
    }
    let path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    const name = file.slice(root.length + 1);
    try {
      if (missing.has(name)) throw new Error('missing');
      const body = await readFile(file);
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-cache',
      };
      if (policies.has(name)) headers['Content-Security-Policy'] = policies.get(name);
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
    }
  });
  return new Promise((ready) => {
    server.listen(port, '127.0.0.1', () => ready({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [site = 'build-web/site', port = '8066'] = process.argv.slice(2);
  const { url } = await serveSite(site, Number(port));
  console.log(`tvlab is served at ${url} (Ctrl-C stops)`);
}
