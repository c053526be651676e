#!/usr/bin/env perl
# The key check of scripts/check-names: a game-state key that a named key table spells (a row
# `{Key::bossy, "bossy"}` of a `fight_keys::KeyName<Key>` list) has that one spelling. Outside
# the tables, a string literal equal to a table's text in a key's place fails, naming file and
# line: after `HT_SLOT(), `, as the key of a table's call (`has`, `get_number`, `set_int`,
# `add_double`, `remove` ... with or without `_cached`), of `story_has`, `story_number`,
# `scene_has`, `scene_number`, or of a file's own key helper (`key(f, "bossy")`, `skey(...)`), and
# in the list of a loop that hands its texts on one by one (`for (const char* k : {"bossy"})`).
# The code reads such a key through the table's name instead (`get(f, Key::bossy)`).
#
# scripts/check-names-keys.list holds the raw keys not yet moved to a table, file by file; a key
# the list holds for a file passes there, and a list line whose key the file no longer spells raw
# fails too, so the list only shrinks.
#   check-names-keys.pl LIST FILE...   (FILE: the game's files that are no tests, as check-names reads them)
use strict;
use warnings;

my ($list, @files) = @ARGV;

my %texts;  # key text => the file whose table names it
for my $file (@files) {
  open my $in, '<', $file or next;
  local $/;
  my $src = <$in>;
  while ($src =~ /^(?:constexpr\s+)?(?:fight_keys::)?KeyName<\w+>\s+\w+\[\]\s*=\s*\{(.*?)\n\};/msg) {
    my $rows = $1;
    $texts{$2} //= $file while $rows =~ /\{\s*Key::(\w+)\s*,\s*"([^"]*)"/g;
  }
}

my %left;  # "file\ttext" => line of the list
if (open my $in, '<', $list) {
  while (my $line = <$in>) {
    next if $line =~ /^\s*(#|$)/;
    my ($file, $keys) = $line =~ /^(\S+):\s*(.*)$/ or next;
    $left{"$file\t$_"} = $. for split ' ', $keys;
  }
}

my $methods = qr/(?:has|get_number|get_raw_number|get_string|get_value|(?:set|add|sub)_(?:int|double|string|value)(?:_if_absent)?|remove)(?:_cached)?/;
my $calls = qr/(?:story_has|story_number|scene_has|scene_number|\w*key)/;
my (%seen, $failed);
for my $file (@files) {
  open my $in, '<', $file or next;
  my $in_table = 0;
  while (my $line = <$in>) {
    if ($line =~ /^(?:constexpr\s+)?(?:fight_keys::)?KeyName<\w+>\s+\w+\[\]\s*=/) { $in_table = 1; }
    if ($in_table) { $in_table = 0 if $line =~ /^\};/; next; }
    next if $line =~ m{^\s*//};
    $line =~ s{//[^"]*$}{};
    # The texts in a key's place, and those of a loop's list (`for (const char* k : {"a", "b"})`),
    # whose loop hands each to a key's place.
    my @texts;
    while ($line =~ /(?:HT_SLOT\(\)\s*,\s*|(?:\.|->)$methods\(\s*|\b$calls\(\s*[\w.]+\s*,\s*(?:HT_SLOT\(\)\s*,\s*)?)"([^"\\]*)"/g) {
      push @texts, $1;
    }
    while ($line =~ /\bfor\s*\([^;:()]*:\s*\{([^{}]*)\}/g) {
      my $list = $1;
      push @texts, $1 while $list =~ /"([^"\\]*)"/g;
    }
    for my $text (@texts) {
      next unless exists $texts{$text};
      if ($left{"$file\t$text"}) { $seen{"$file\t$text"} = 1; next; }
      print "$file:$.: the key \"$text\" spelt out: read it through the key table that names it ($texts{$text})\n";
      $failed = 1;
    }
  }
}
for my $pair (sort keys %left) {
  next if $seen{$pair};
  my ($file, $text) = split /\t/, $pair;
  print "$list:$left{$pair}: $file no longer spells the key \"$text\" raw: take it off the list\n";
  $failed = 1;
}
exit($failed ? 1 : 0);
