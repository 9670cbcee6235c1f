#!/usr/bin/env node
// Serves the web version as a static host would: files only, from one folder, with the right
// types, and the pre-compressed copy (.br, else .gz) when the browser accepts it. Binds the
// loopback address only.
//
//   node tools/web/serve.mjs [--dir build/web/site] [--port 8080] [--host 127.0.0.1]
//
// Prints "serving http://HOST:PORT/" once it listens (tests wait for that line).

import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const options = { dir: path.join(here, '..', '..', 'build', 'web', 'site'), port: 8080, host: '127.0.0.1' };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) {
  const key = argv[i].replace(/^--/, '');
  if (!(key in options) || argv[i + 1] === undefined) {
    console.error(`serve: unknown option ${argv[i]} (use --dir, --port, --host)`);
    process.exit(2);
  }
  options[key] = key === 'port' ? Number(argv[i + 1]) : argv[i + 1];
}
const root = path.resolve(options.dir);

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.css': 'text/css; charset=utf-8', '.ogg': 'audio/ogg', '.txt': 'text/plain; charset=utf-8',
};

async function isFile(file) {
  try {
    return (await fs.stat(file)).isFile();
  } catch {
    return false;
  }
}

async function handle(request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(request.url, 'http://host').pathname);
  } catch {
    response.writeHead(400).end('bad request');
    return;
  }
  if (pathname.endsWith('/')) pathname += 'index.html';
  const file = path.resolve(root, '.' + pathname);
  // Nothing outside the folder, and the compressed copies only through negotiation.
  if ((file !== root && !file.startsWith(root + path.sep)) || /\.(br|gz)$/.test(file) || !(await isFile(file))) {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    return;
  }
  const accepted = String(request.headers['accept-encoding'] || '');
  let sent = file;
  let encoding = null;
  for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (new RegExp(`(^|[,\\s])${name}(;q=(?!0(\\.0*)?\\b)[\\d.]+)?\\s*(,|$)`).test(accepted) && (await isFile(file + suffix))) {
      sent = file + suffix;
      encoding = name;
      break;
    }
  }
  const stat = await fs.stat(sent);
  const headers = {
    'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
    'Content-Length': stat.size,
    'Vary': 'Accept-Encoding',
    // The page and the service worker are checked for a new version on every visit.
    'Cache-Control': /(index\.html|sw\.js|files\.json)$/.test(file) ? 'no-cache' : 'public, max-age=3600',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  createReadStream(sent).pipe(response);
}

const server = createServer((request, response) => {
  handle(request, response).catch((error) => {
    console.error('serve:', error);
    if (!response.headersSent) response.writeHead(500);
    response.end();
  });
});
server.on('error', (error) => {
  console.error(`serve: cannot listen on ${options.host}:${options.port}: ${error.message}`);
  process.exit(1);
});
server.listen(options.port, options.host, () => {
  const { address, port } = server.address();
  console.log(`serving http://${address}:${port}/ from ${root}`);
});
