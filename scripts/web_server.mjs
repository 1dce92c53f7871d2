// A static file server for the browser build: `node scripts/web_server.mjs SITE_DIR [PORT] [HOST]`.
// Serves only files under SITE_DIR, with the MIME types a browser insists on for wasm.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
};

function fileFor(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, "http://localhost").pathname);
  } catch {
    return null;
  }
  if (path.endsWith("/")) path += "index.html";
  const file = resolve(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) return null;
  try {
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

// Resolves with the server once it listens; port 0 picks a free one.
export function serve(siteDir, port = 8080, host = "127.0.0.1") {
  const root = resolve(siteDir);
  const server = createServer((request, response) => {
    const file = request.method === "GET" || request.method === "HEAD" ? fileFor(root, request.url) : null;
    if (!file) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    response.writeHead(200, {
      "Content-Type": TYPES[extname(file)] ?? "application/octet-stream",
      "Content-Length": statSync(file).size,
      "Cache-Control": "no-cache",
    });
    if (request.method === "HEAD") response.end();
    else createReadStream(file).pipe(response);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [siteDir, port = "8080", host = "127.0.0.1"] = process.argv.slice(2);
  if (!siteDir) {
    console.error("usage: node scripts/web_server.mjs SITE_DIR [PORT] [HOST]");
    process.exit(2);
  }
  const server = await serve(siteDir, Number(port), host);
  const address = server.address();
  console.log(`Drizzle is served at http://${host}:${address.port}/ (Ctrl+C stops)`);
}
