// The level being edited with its undo and redo: every change is made on a
// copy, which replaces the level only when the change is not refused.

// Undo goes back this many changes at most: each keeps a whole level.
export const MaxUndo = 200;

export class LevelHistory {
  constructor(level, onChange = () => {}) {
    this.level = level;
    this.undone = [];
    this.redone = [];
    this.onChange = onChange;
  }

  // edit(copy) changes the copy and returns {} or a refusal {refused, at}.
  change(edit) {
    const copy = structuredClone(this.level);
    const result = edit(copy) || {};
    if (result.refused) return result;
    this.undone.push(this.level);
    if (this.undone.length > MaxUndo) this.undone.shift();
    this.redone = [];
    this.level = copy;
    this.onChange();
    return result;
  }

  canUndo() {
    return this.undone.length > 0;
  }

  canRedo() {
    return this.redone.length > 0;
  }

  undo() {
    if (!this.canUndo()) return;
    this.redone.push(this.level);
    this.level = this.undone.pop();
    this.onChange();
  }

  // A level that undo brings back first of all, below every change.
  keepBelow(level) {
    this.undone.unshift(level);
    if (this.undone.length > MaxUndo) this.undone.splice(1, 1);
  }

  redo() {
    if (!this.canRedo()) return;
    this.undone.push(this.level);
    this.level = this.redone.pop();
    this.onChange();
  }
}
