// Writes the plain page: plain_page.html with the two BMP files put in as base64.
//   node make_plain_page.js <plain_page.html> <source.bmp> <chart.bmp> <output.html>
'use strict';
const fs = require('node:fs');

const [template, source, chart, output] = process.argv.slice(2);
const base64 = file => fs.readFileSync(file).toString('base64');
fs.writeFileSync(output, fs.readFileSync(template, 'utf8')
    .replace('@SOURCE_BMP@', base64(source)).replace('@CHART_BMP@', base64(chart)));
