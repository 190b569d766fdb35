// The work in progress in the browser's local storage: kept after every
// change, the work that a link, a new level or a file replaced kept beside it, a failed store said
// on the page, and the changes of another tab noticed rather than
// overwritten.
const Key = 'roomwalk-editor-level';
const ReplacedKey = 'roomwalk-editor-replaced';

export class WorkStore {
  // onProblem(text) shows a line on the page (null clears it, once storing
  // works again);
  // onOtherTab(text) gets the text that another tab stored.
  constructor({ onProblem, onOtherTab }) {
    this.onProblem = onProblem;
    this.written = null;
    this.failing = false;
    window.addEventListener('storage', (event) => {
      if (event.storageArea !== localStorage || event.key !== Key || event.newValue === null) return;
      if (event.newValue === this.written) return;
      this.written = event.newValue;
      onOtherTab(event.newValue);
    });
  }

  stored() {
    try {
      return localStorage.getItem(Key);
    } catch (error) {
      return null;
    }
  }

  replaced() {
    try {
      return localStorage.getItem(ReplacedKey);
    } catch (error) {
      return null;
    }
  }

  // False, with the line on the page, when the browser would not keep it.
  save(text) {
    if (text === this.written) return true;
    try {
      localStorage.setItem(Key, text);
      this.written = text;
      if (this.failing) this.onProblem(null);
      this.failing = false;
      return true;
    } catch (error) {
      this.failing = true;
      this.onProblem('The work is not kept in this browser: its storage refused it (' +
        (error.name || 'error') + '). Save the level to a file before closing the page.');
      return false;
    }
  }

  keepReplaced(text) {
    try {
      localStorage.setItem(ReplacedKey, text);
      return true;
    } catch (error) {
      this.onProblem('The work that was replaced is not kept in this browser: its storage refused it.');
      return false;
    }
  }
}
