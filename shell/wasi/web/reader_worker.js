'use strict';
// The page's reader of files, run in a worker: the browser hands a file's
// bytes over on the thread that asked for them, so that reading here
// leaves the page's thread free to convert the slices that have come.
//
// The page starts a reading with its number, the file, the slice size and
// how many slices may be ahead.  Each slice is sent back in order,
// transferred rather than copied; the page says when it has taken one, and
// only then is one more asked for, so that no more than `ahead` slices are
// being read or waiting at once.  A failure is sent in place of a slice and
// ends the reading.  Starting another reading, or stopping this one, drops
// what is still coming.

let reading = null;

function askMore(job) {
  for (; job.credits > 0 && job.asked < job.file.size; job.asked += job.sliceBytes) {
    --job.credits;
    const slice = job.file.slice(job.asked, job.asked + job.sliceBytes).arrayBuffer();
    job.sent = job.sent.then(async () => {
      try {
        const bytes = await slice;
        if (reading === job)
          postMessage({ reading: job.id, bytes }, [bytes]);
      } catch (error) {
        if (reading === job) {
          postMessage({ reading: job.id, failure: error.message || String(error) });
          reading = null;
        }
      }
    });
  }
}

onmessage = ({ data }) => {
  if (data.start !== undefined) {
    reading = { id: data.start, file: data.file, sliceBytes: data.sliceBytes, credits: data.ahead, asked: 0,
      sent: Promise.resolve() };
    askMore(reading);
  } else if (data.taken !== undefined) {
    if (reading !== null && reading.id === data.taken) {
      ++reading.credits;
      askMore(reading);
    }
  } else if (data.stop !== undefined) {
    if (reading !== null && reading.id === data.stop)
      reading = null;
  } else if (data.hello !== undefined) {
    postMessage({ hello: data.hello });
  }
};
