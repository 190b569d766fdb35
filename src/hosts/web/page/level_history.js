// The level being edited with its undo and redo: every change is made on a
// copy, which replaces the level only when the change is not refused.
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

  redo() {
    if (!this.canRedo()) return;
    this.undone.push(this.level);
    this.level = this.redone.pop();
    this.onChange();
  }
}
