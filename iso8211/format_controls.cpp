/*
** format_controls.cpp — format controls such as (A(4),I(6),3(R(12),R(12)))
** as a tree of items, and the walk that reports the items one subfield at a
** time, repeating groups by their factors and starting over at a reuse
** point when the controls are used up.
**
** The items of a tree are kept in one vector (links are indexes), so that a
** text of thousands of parentheses builds and frees without recursion.
**
** Walking the tree item by item climbs out of every group that a step
** leaves and descends into every group that it enters, which costs the
** depth of the tree on every subfield.  When every group of a tree repeats
** at least once, its walk is a plain nest of loops: it runs through the
** outermost items once, then repeats the members of the reuse group for
** ever.  Such trees are compiled into a loop program in which a group that
** repeats once is no loop at all, so a step costs a constant on average at
** any depth.  A tree that holds a group with factor 0 (written so on
** purpose, never in real files) keeps the item-by-item walk, for which
** its nesting is bounded.  A field is walked once, when its record is
** cut.
*/
#include "reader_internal.h"

namespace iso8211 {

struct WalkPlan {
  /* One op of the loop program: a leaf reports ITEM; LOOP_START pushes
  ** COUNT onto the counter stack; LOOP_END counts the top counter down and
  ** goes back to op JUMP while it stays above 0, else pops it. */
  struct Op {
    enum Kind { LEAF, LOOP_START, LOOP_END };
    Kind kind;
    int item;  /* LEAF */
    int count; /* LOOP_START */
    int jump;  /* LOOP_END: the loop's first op */
  };
  /* The walk of a tree whose groups all repeat at least once, compiled
  ** into a loop program; empty for other trees, which are walked item by
  ** item. */
  std::vector<Op> code;
  int repeat = 0; /* where the program goes on after its last op */
  /* Nested too deep to be walked item by item. */
  bool refused = false;
};

namespace {

/* Repetition factors and widths beyond this are refused rather than left
** to overflow. */
const int NUMBER_LIMIT = 100000000;

bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool add_digit(int *number, char digit) {
  *number = *number * 10 + (digit - '0');
  return *number < NUMBER_LIMIT;
}

/* Deepest nesting that the item-by-item walk accepts; a deeper tree
** fails the fields it describes. */
const int ITEM_WALK_DEPTH_LIMIT = 64;

void compile_walk(const std::vector<FormatItem> &tree, WalkPlan *plan,
                  int *constant);
std::string item_text(const FormatItem &item);

/* Builds a tree from the characters of its controls, one at a time, in
** one of five states: START at the start and inside a repetition factor,
** OPEN after an opening parenthesis, ITEM after a type letter or a closing
** parenthesis, WIDTH inside the parentheses after a letter, COMMA after a
** comma.  CURRENT is the item the next character adds to. */
class TreeBuilder {
 public:
  explicit TreeBuilder(std::vector<FormatItem> *tree) : tree_(*tree) {
    tree_.emplace_back();
    tree_[0].repetition = 1;
  }

  /* Takes the next character; false when a number grows beyond the
  ** limit. */
  bool take(char c) {
    switch (state_) {
      case START:
        return on_start(c);
      case OPEN:
        return on_open(c);
      case ITEM:
        on_item(c);
        return true;
      case WIDTH:
        return on_width(c);
      case COMMA:
        return on_comma(c);
    }
    return true;
  }

 private:
  enum State { START, OPEN, ITEM, WIDTH, COMMA };

  bool on_start(char c) {
    if (is_digit(c)) return add_digit(&tree_[current_].repetition, c);
    if (is_letter(c)) {
      new_item(true);
      tree_[current_].type = c;
      state_ = ITEM;
    } else if (c == '(') {
      new_item(true);
      state_ = OPEN;
    }
    return true;
  }

  bool on_open(char c) {
    if (is_letter(c)) {
      tree_[current_].repetition = 1;
      new_item(true);
      tree_[current_].type = c;
      state_ = ITEM;
    } else if (is_digit(c)) {
      state_ = START;
      return add_digit(&tree_[current_].repetition, c);
    } else if (c == '(') {
      tree_[current_].repetition = 1;
      new_item(true);
    }
    return true;
  }

  void on_item(char c) {
    if (c == ',') {
      const FormatItem &item = tree_[current_];
      if (item.first_child < 0 &&
          !(item.back >= 0 && tree_[item.back].next == current_))
        current_ = item.back;
      new_item(false);
      state_ = COMMA;
    } else if (c == '(') {
      state_ = WIDTH;
    } else if (c == ')') {
      /* Climb to the group that this parenthesis closes. */
      for (int up = tree_[current_].back; up >= 0; up = tree_[up].back) {
        current_ = up;
        const FormatItem &group = tree_[up];
        if (group.next < 0 && group.first_child >= 0 &&
            tree_[group.first_child].repetition != 0)
          break;
      }
    }
  }

  bool on_width(char c) {
    if (is_digit(c)) return add_digit(&tree_[current_].width, c);
    if (c == ')') {
      if (is_first_child(current_)) current_ = tree_[current_].back;
      state_ = ITEM;
    } else {
      tree_[current_].delimiter = c;
    }
    return true;
  }

  bool on_comma(char c) {
    if (is_letter(c)) {
      tree_[current_].type = c;
      tree_[current_].repetition = 0;
      state_ = ITEM;
    } else if (is_digit(c)) {
      state_ = START;
      return add_digit(&tree_[current_].repetition, c);
    } else if (c == ',') {
      tree_[current_].repetition = 1;
    }
    return true;
  }

  /* A new item after CURRENT, as its first child or as its next. */
  void new_item(bool as_child) {
    const int item = static_cast<int>(tree_.size());
    tree_.emplace_back();
    tree_[item].back = current_;
    if (as_child)
      tree_[current_].first_child = item;
    else
      tree_[current_].next = item;
    current_ = item;
  }

  bool is_first_child(int item) const {
    return tree_[item].back >= 0 && tree_[tree_[item].back].first_child == item;
  }

  std::vector<FormatItem> &tree_;
  int current_ = 0;
  State state_ = START;
};

/* Marks FIELD's binary items and gives every item its text; true when
** every group of the tree repeats at least once. */
bool describe_items(FieldDescription *field) {
  bool loops_only = true;
  for (FormatItem &item : field->format) {
    if (item.type == 'B') field->has_binary = true;
    if (item.first_child >= 0 && item.repetition < 1) loops_only = false;
    item.text = item_text(item);
  }
  return loops_only;
}

/* How TREE's walk steps: a tree whose groups all repeat at least once by
** its compiled loop program (*CONSTANT gets the item of every step when
** there is only one), any other item by item, unless it nests too deep. */
std::shared_ptr<const WalkPlan> plan_walk(const std::vector<FormatItem> &tree,
                                          bool loops_only, int *constant) {
  std::shared_ptr<WalkPlan> plan = std::make_shared<WalkPlan>();
  if (loops_only) {
    compile_walk(tree, plan.get(), constant);
    return plan;
  }
  /* Nesting depth, from the back links: a first child stands one level
  ** below the item it hangs from, a later item on its predecessor's. */
  std::vector<int> depth(tree.size(), 0);
  for (size_t i = 1; i < tree.size() && !plan->refused; ++i) {
    const int back = tree[i].back;
    depth[i] = depth[back] + (tree[back].first_child == static_cast<int>(i));
    plan->refused = depth[i] > ITEM_WALK_DEPTH_LIMIT;
  }
  return plan;
}

}  // namespace

int parse_format_controls(FieldDescription *field, const char *text) {
  std::vector<FormatItem> &tree = field->format;
  tree.clear();
  field->has_binary = false;
  field->walk_constant = -1;
  field->walk_plan.reset();
  while (*text == ' ') ++text;
  if (!*text) return 1;
  const std::string controls(text);
  if (controls.front() != '(' || controls.back() != ')') return 0;

  TreeBuilder builder(&tree);
  for (const char c : controls)
    if (!builder.take(c)) return 0;
  const bool loops_only = describe_items(field);
  field->walk_plan = plan_walk(tree, loops_only, &field->walk_constant);
  return 1;
}

void reset_format_walk(FormatWalk *walk) {
  walk->item = 0;
  walk->anchor = 0;
  walk->position = 0;
  walk->counters.clear();
}

namespace {

/* Where the walk starts over when the controls are used up: the last
** outermost item, found from the end, whose first child has a factor
** other than 0; 0 (the root) when there is none. */
int reuse_group(const std::vector<FormatItem> &tree) {
  int last = tree[0].first_child;
  if (last < 0) return 0;
  while (tree[last].next >= 0) last = tree[last].next;
  for (int item = last; item > 0; item = tree[item].back) {
    const int child = tree[item].first_child;
    if (child >= 0 && tree[child].repetition != 0) return item;
  }
  return 0;
}

/* One step of the walk over TREE from the state (current, anchor,
** counters); 1 with the reported item current, 0 on failure. */
int step_walk(const std::vector<FormatItem> &tree, int &current, int &anchor,
              std::vector<int> &counters) {
  if (tree.empty()) return 0;
  const int size = static_cast<int>(tree.size());
  if (current < 0 || current >= size || anchor < 0 || anchor >= size) return 0;
  if (tree[current].back < 0) counters.clear();

  /* Every step below climbs or moves on by one item, and a call never needs
  ** more than a few passes over the tree; the bound keeps a malformed tree
  ** from looping. */
  long steps = 4L * size + 16;
  enum { LOOK, CLIMB, ANCHOR_REACHED, FORWARD, DESCEND } step = LOOK;
  for (;;) {
    if (--steps < 0) return 0;
    switch (step) {
      case LOOK:
        step = (tree[current].next >= 0 || current == anchor) ? FORWARD : CLIMB;
        break;
      case CLIMB: {
        if (current == anchor) {
          step = ANCHOR_REACHED;
          break;
        }
        const int previous = current;
        current = tree[current].back;
        if (current < 0) return 0;
        const FormatItem &group = tree[current];
        if (group.repetition <= 0 || group.next == previous) break;
        if (counters.empty()) return 0;
        if (--counters.back() > 0) {
          current = group.first_child;
          step = DESCEND;
        } else {
          counters.pop_back();
          step = group.next >= 0 ? LOOK : CLIMB;
        }
        break;
      }
      case ANCHOR_REACHED:
        /* At the root the controls are used up. */
        if (tree[anchor].back < 0) anchor = reuse_group(tree);
        current = anchor;
        step = FORWARD;
        break;
      case FORWARD:
        if (current != anchor) current = tree[current].next;
        if (current < 0) return 0;
        step = DESCEND;
        break;
      case DESCEND:
        while (tree[current].first_child >= 0) {
          counters.push_back(tree[current].repetition);
          current = tree[current].first_child;
        }
        return 1;
    }
  }
}

/* Appends to CODE the loop program of the members of GROUP: each member
** that is an item reports itself, each member that is a group runs its own
** members, in a loop when its factor is above 1.  Iterative, with an
** explicit stack, since groups may nest thousands deep. */
void compile_members(const std::vector<FormatItem> &tree, int group,
                     std::vector<WalkPlan::Op> *code) {
  struct Open {
    int next_member; /* -1: all members done */
    int loop_start;  /* first op of the loop body; -1: no loop */
  };
  std::vector<Open> stack{{tree[group].first_child, -1}};
  while (!stack.empty()) {
    Open &top = stack.back();
    if (top.next_member < 0) {
      if (top.loop_start >= 0)
        code->push_back({WalkPlan::Op::LOOP_END, -1, 0, top.loop_start});
      stack.pop_back();
      continue;
    }
    const int member = top.next_member;
    const FormatItem &item = tree[member];
    top.next_member = item.next;
    if (item.first_child < 0) {
      code->push_back({WalkPlan::Op::LEAF, member, 0, 0});
      continue;
    }
    int loop_start = -1;
    if (item.repetition > 1) {
      code->push_back({WalkPlan::Op::LOOP_START, -1, item.repetition, 0});
      loop_start = static_cast<int>(code->size());
    }
    stack.push_back({item.first_child, loop_start});
  }
}

/* The walk reports the outermost items once, then repeats the members of
** the reuse group for ever: the last outermost item, found from the end,
** whose first child has a factor other than 0 (none: the whole tree
** again).  The program holds both parts; after its last op it goes on at
** PLAN->repeat.  *CONSTANT gets the item of every leaf when there is only
** one. */
void compile_walk(const std::vector<FormatItem> &tree, WalkPlan *plan,
                  int *constant) {
  std::vector<WalkPlan::Op> &code = plan->code;
  compile_members(tree, 0, &code);
  /* A root with an item after it (a comma after the parenthesis that
  ** closes the outermost group) starts over at the root at once. */
  plan->repeat = 0;
  int reuse = 0;
  if (tree[0].next < 0) reuse = reuse_group(tree);
  if (reuse != 0) {
    plan->repeat = static_cast<int>(code.size());
    compile_members(tree, reuse, &code);
  }
  int only = -1;
  for (const WalkPlan::Op &op : code) {
    if (op.kind != WalkPlan::Op::LEAF) continue;
    if (only >= 0 && op.item != only) return;
    only = op.item;
  }
  *constant = only;
}

std::string item_text(const FormatItem &item) {
  std::string text;
  if (item.type) text += item.type;
  if (item.delimiter || item.width) {
    text += '(';
    if (item.delimiter)
      text += item.delimiter;
    else
      text += std::to_string(item.width);
    text += ')';
  }
  return text;
}

}  // namespace

int step_format_walk(FormatWalk *walk, const FieldDescription &field) {
  if (field.walk_constant >= 0) return walk->item = field.walk_constant;
  const WalkPlan *plan = field.walk_plan.get();
  if (!plan) return -1;
  if (!plan->code.empty()) {
    /* Every loop holds at least one leaf, and a loop's counter is pushed
    ** when it starts, so the stack is never empty at a loop's end. */
    const std::vector<WalkPlan::Op> &code = plan->code;
    const int size = static_cast<int>(code.size());
    int pc = walk->position;
    for (;;) {
      if (pc >= size) pc = plan->repeat;
      const WalkPlan::Op &op = code[pc];
      if (op.kind == WalkPlan::Op::LEAF) {
        walk->position = pc + 1;
        return walk->item = op.item;
      }
      if (op.kind == WalkPlan::Op::LOOP_START) {
        walk->counters.push_back(op.count);
        ++pc;
      } else if (--walk->counters.back() > 0) {
        pc = op.jump;
      } else {
        walk->counters.pop_back();
        ++pc;
      }
    }
  }
  if (plan->refused) return -1;
  return step_format_walk_item_by_item(walk, field);
}

int step_format_walk_item_by_item(FormatWalk *walk,
                                  const FieldDescription &field) {
  if (!step_walk(field.format, walk->item, walk->anchor, walk->counters))
    return -1;
  return walk->item;
}

}  // namespace iso8211
