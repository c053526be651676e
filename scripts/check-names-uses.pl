#!/usr/bin/env perl
# The use checks of scripts/check-names: a slot, key or global that holds a number of a shared
# vocabulary is compared with, or given, a name of that vocabulary, never a literal or a constant of
# the file's own; and no constant's name and value stand in three or more game files.
#   check-names-uses.pl <file>...
# prints "file:line: message" for each fault and exits 1 on any.
use strict;
use warnings;

# Each vocabulary slot (by its type's namespace and name, users' namespaces included) and the
# vocabulary its numbers come from.
my %vocabulary = (
  'Mother::move1' => 'special_state',
  'Mother::movestate' => 'movestate',
  'Mother::air' => 'air_state',
  'Mother::character' => 'player_character',
  'NPC::air' => 'air_state',
  'NPC::type' => 'npc_kind',
  'NPC::liftable' => 'lift_state',
  'NPC::set' => 'NpcSetup',
  'ViewAnchor::camera_mode' => 'camera_control',
  'Tavik::noledge' => 'ledge_hold',
  'Effects::type' => 'effect_kind',
  'Effects::cutscene' => 'effect_mark',
  'Gadget::kind' => 'gadget_kind',
  'HudPiece::kind' => 'hud_piece_kind',
  'Randoms::type' => 'random_type',
  'Randoms::Generator::kind' => 'generator_kind',
  'Randoms::HitBox::target' => 'hit_target',
  'Randoms::HitBox::attack' => 'attack_kind',
  'Randoms::damagetype' => 'damage_type',
  'PlayerShot::kind' => 'player_shot_kind',
  'PlayerShot::damage_type' => 'damage_type',
  'TriggerZone::kind' => 'trigger_zone_kind',
);
# Scene keys and globals that hold a vocabulary's numbers.
my %key_vocabulary = ('newpause' => 'pause_page', 'endpause' => 'pause_page');
my %global_vocabulary = ('pause_menu_code' => 'pause_page', 'boss_rush_state' => 'boss_rush_course');

# A scene key, story flag or fight key (`enum class Key` entry) whose name says it holds a state, a
# phase or a sub-step ("heli_mode2", "behave3", "wphase", Key::behave): it is compared with and set
# to a named enum (`state_is`, `set_state`, `as_number`), never a number. So is any key that some
# game file of the same directory reads or writes through `state`, `state_is` or `set_state`.
my $state_like_name = qr/(?:mode|behave|phase|state)\d*$/i;
my %not_state_like = map { $_ => 1 } qw(dontbehave black_dontbehave);  # flags, not states
sub state_like_name {
  my ($key) = @_;
  return 0 if $not_state_like{$key} || $key =~ /^skipto/i;
  return $key =~ $state_like_name;
}

my $operators = qr/(?:==|!=|<=|>=|<|>|\+=|-=|=(?!=))/;
# What may not stand where a vocabulary name belongs: a number, or a constant of the file's own
# (a k-name, bare or in a namespace that is not a vocabulary's).
my $number = qr/-?\s*\d[\d.]*(?![\w.])/;
my $bare = qr/(?:$number|(?:\w+::)*k[A-Z]\w*\b)/;

# The numbers each vocabulary names (a test may spell a number its vocabulary has no name for).
my %named;
for my $header ('game/objects/kinds.h', 'game/objects/move_states.h') {
  open(my $in, '<', $header) or die "$header: $!";
  my $space;
  while (<$in>) {
    $space = $1 if /^namespace\s+(\w+)\s*\{/;
    $named{$space}{$2 + 0} = $1 if defined $space && /constexpr\s+int32_t\s+(?!k[A-Z])(\w+)\s*=\s*(-?\d+)\s*;/;
    undef $space if /^\}/;
  }
  close $in;
}

for my $header ('game/objects/npc_setup.h') {
  open(my $in, '<', $header) or die "$header: $!";
  while (<$in>) {
    next unless /enum\s+class\s+(\w+)\s*:\s*\w+\s*\{([^}]*)\}/;
    my $space = $1;
    my $body = $2;
    $named{$space}{$2 + 0} = $1 while $body =~ /(\w+)\s*=\s*(-?\d+)/g;
  }
  close $in;
}

my $faults = 0;
my %constants;  # "name=value" => { file => line }


sub read_lines {
  my ($file) = @_;
  open(my $in, '<', $file) or return ();
  my @lines = <$in>;
  close $in;
  return @lines;
}

# The headers a file includes (game paths), and the headers of their own directory that those
# include in turn.
sub included_headers {
  my ($file, $lines) = @_;
  my (@headers, %seen);
  for (@$lines) {
    push @headers, $1 if /^\s*#\s*include\s+"(game\/[^"]+\.h)"/ && -f $1 && !$seen{$1}++;
  }
  for my $header (@headers[0 .. $#headers]) {
    (my $dir = $header) =~ s|/[^/]+$||;
    for (read_lines($header)) {
      push @headers, $1 if /^\s*#\s*include\s+"(\Q$dir\E\/[^\/"]+\.h)"/ && -f $1 && !$seen{$1}++;
    }
  }
  return @headers;
}

# The aliases a file's lines define: namespace aliases (`namespace M = alt::Mother;`) into %$spaces,
# slot aliases (`inline constexpr ValueSlot piece = BossPart::part_id;` in `namespace
# alt::BossPart::Helicopter`) into %$slots by their full name and each shorter form of it (a short
# form two aliases share with different slots names neither).
sub collect_aliases {
  my ($lines, $spaces, $slots, $clashes) = @_;
  my @open;  # [namespace, brace depth inside it]
  my $depth = 0;
  for my $text (@$lines) {
    (my $code = $text) =~ s/\/\/.*$//;
    $code =~ s/"(?:[^"\\]|\\.)*"//g;
    $spaces->{$1} = $2 while $code =~ /\bnamespace\s+(\w+)\s*=\s*alt::([\w:]+?)\s*;/g;
    if ($code =~ /^\s*(?:inline\s+)?(?:static\s+)?constexpr\s+(?:alt::)?(?:Value|String|Cell)Slot\s+(\w+)\s*=\s*(?:alt::)?([A-Z]\w*(?:::\w+)+)\s*;/) {
      my ($name, $target) = ($1, $2);
      my @path = map { s/^alt(?:::|$)//r } map { $_->[0] } @open;
      my @parts = grep { length } map { split /::/ } @path;
      my @forms = (join('::', @parts, $name));
      push @forms, join('::', @parts[$_ .. $#parts], $name) for 1 .. $#parts;
      push @forms, $name if @parts;
      for my $form (@forms) {
        if (exists $slots->{$form} && $slots->{$form} ne $target) {
          $clashes->{$form} = 1;
        }
        $slots->{$form} = $target;
      }
    }
    if ($code =~ /^\s*namespace\s+([\w:]+)\s*\{/) {
      push @open, [$1, $depth + 1];
    }
    my $opens = () = $code =~ /\{/g;
    my $closes = () = $code =~ /\}/g;
    $depth += $opens - $closes;
    pop @open while @open && $depth < $open[-1][1];
  }
}

# First pass: the keys some file reads or writes as a state, by their directory and name (a name
# means one key within a directory's fights and rooms, not across them).
my %state_keys;
sub directory_of { my ($file) = @_; return $file =~ s|/[^/]*$||r; }
for my $file (@ARGV) {
  my $dir = directory_of($file);
  for (read_lines($file)) {
    $state_keys{$dir}{$1} = 1 while /\b(?:state_is|set_state|state<[\w:]+>)\(\s*"(\w+)"/g;
    $state_keys{$dir}{$1} = 1 while /\b(?:fight_keys::)?(?:state_is|set_state|state<[\w:]+>)\(\s*\w+\s*,\s*\w*Key::(\w+)/g;
  }
}
my $current_dir = '';
sub state_like_key { my ($key) = @_; return $state_keys{$current_dir}{$key} || state_like_name($key); }

# In a test only a number its vocabulary names is a fault.
sub counts {
  my ($is_test, $vocabulary, $what) = @_;
  return 1 unless $is_test;
  return 0 unless $what =~ /^-?\s*\d/;
  (my $number = $what) =~ s/\s//g;
  return exists $named{$vocabulary}{$number + 0};
}

sub fault {
  my ($file, $line, $message) = @_;
  print "$file:$line: $message\n";
  $faults++;
}

for my $file (@ARGV) {
  open(my $in, '<', $file) or die "$file: $!";
  my @lines = <$in>;
  close $in;
  my $is_test = $file =~ /_test\.cpp$|test[^\/]*\.h$/;
  $current_dir = directory_of($file);

  # Aliases of the slot namespaces: `namespace M = alt::Mother;`, `using namespace alt::NPC;` (a
  # using-directive inside a function holds to the function's end).
  my (%alias, %slot_alias, %clash);
  for my $header (included_headers($file, \@lines)) {
    my @header_lines = read_lines($header);
    collect_aliases(\@header_lines, \%alias, \%slot_alias, \%clash);
  }
  my %own_alias;  # the file's own namespace aliases (those of its headers are resolved only lately)
  collect_aliases(\@lines, \%own_alias, \%slot_alias, \%clash);
  %alias = (%alias, %own_alias);
  delete @slot_alias{keys %clash};
  my @used;       # [namespace, first line, last line]
  my $open;       # the directive of the function being read
  my $k = 0;
  for (@lines) {
    $k++;
    while (/^(\s*)using\s+namespace\s+alt::([\w:]+?)\s*;/g) {
      my $entry = [$2, $k, scalar(@lines)];
      push @used, $entry;
      $open = $entry if length($1) > 0;
    }
    if (defined $open && /^\}/) {
      $open->[2] = $k;
      undef $open;
    }
  }
  my $n = 0;
  # The full name of a slot reference as written, or undef when it names no vocabulary slot.
  my $resolve = sub {
    my ($written) = @_;
    $written =~ s/^alt:://;
    my ($head, $rest) = $written =~ /^(\w+)((?:::\w+)*)$/;
    return undef unless defined $head;
    my @candidates = ($written);
    push @candidates, $alias{$head} . $rest if exists $alias{$head};
    push @candidates, "$_->[0]::$written" for grep { $_->[1] <= $n && $n <= $_->[2] } @used;
    for my $c (@candidates) {
      return $c if exists $vocabulary{$c};
      my $target = $c;
      for (1 .. 3) {  # an alias of an alias
        last unless exists $slot_alias{$target};
        $target = $slot_alias{$target};
        return $target if exists $vocabulary{$target};
      }
    }
    return undef;
  };
  # The locals read from a vocabulary slot or a state-like key: name => [what, vocabulary, line of
  # the function's end].
  my %local;
  my $slot_read = qr/\w+(?:\.\w+|->\w+)*\((?:[^()]*,)?\s*((?:alt::)?[A-Za-z_]\w*(?:::\w+)*)\s*\)/;
  my $key_read = qr/\w+(?:\.\w+|->\w+)*\((?:[^()]*,)?\s*"(\w+)"\s*\)/;
  my $fight_key_read = qr/(?:fight_keys::)?get\(\s*\w+\s*,\s*(\w*Key::\w+)\s*\)/;

  for my $text (@lines) {
    $n++;
    next if $text =~ /^\s*\/\//;
    my $not_state = $text =~ /\/\/.*\bnot a state\b/;
    my $code = $text;
    $code =~ s/\/\/.*$//;
    # The code with each string's other characters as _: the key rules below keep the quotes
    # ("heli_mode2"), the rules above them see none (except on a line that names a pause key).
    (my $keyed = $code) =~ s/"((?:[^"\\]|\\.)*)"/my $s = $1; $s =~ s|\W|_|g; "\"$s\""/ge;
    $code =~ s/"(?:[^"\\]|\\.)*"/my $s = $&; $s =~ s|\W|_|g; $s/ge unless $code =~ /"(?:newpause|endpause)"/i;

    # A slot compared with or given a bare number: value(o, M::move1) == 5, v(N::air) = 1.
    while ($code =~ /((?:alt::)?[A-Za-z_]\w*(?:::\w+)*)\s*\)\s*($operators)\s*($bare)/g) {
      my ($slot, $op, $what) = ($1, $2, $3);
      my $full = $resolve->($slot);
      next unless defined $full && counts($is_test, $vocabulary{$full}, $what);
      fault($file, $n, "$slot $op $what: use $vocabulary{$full}:: (a shared number has its name)");
    }
    # The same the other way round: 5 == value(o, M::move1).
    while ($code =~ /($bare)\s*(==|!=|<=|>=|<|>)\s*\w+(?:\.\w+|->\w+)*\((?:[^()]*,)?\s*((?:alt::)?[A-Za-z_]\w*(?:::\w+)*)\s*\)/g) {
      my ($what, $op, $slot) = ($1, $2, $3);
      my $full = $resolve->($slot);
      next unless defined $full && counts($is_test, $vocabulary{$full}, $what);
      fault($file, $n, "$what $op $slot: use $vocabulary{$full}:: (a shared number has its name)");
    }
    # Tests: EXPECT_EQ(value(o, M::move1), 5).
    while ($code =~ /(?:EXPECT|ASSERT)_(?:EQ|NE)\(.*?((?:alt::)?[A-Za-z_]\w*(?:::\w+)*)\s*\)\s*,\s*($bare)\s*\)/g) {
      my ($slot, $what) = ($1, $2);
      my $full = $resolve->($slot);
      next unless defined $full && counts($is_test, $vocabulary{$full}, $what);
      fault($file, $n, "$slot expected to be $what: use $vocabulary{$full}::");
    }
    # Scene keys: "newpause" compared with or set to a bare number.
    while ($code =~ /"(\w+)"\s*\)\s*($operators)\s*($bare)|"(\w+)"\s*,\s*($bare)\s*\)/gi) {
      my ($key, $what) = defined $1 ? (lc $1, $3) : (lc $4, $5);
      next unless exists $key_vocabulary{$key} && counts($is_test, $key_vocabulary{$key}, $what);
      fault($file, $n, "\"$key\" with $what: use $key_vocabulary{$key}::");
    }
    # Globals: global_number(f, global_value::pause_menu_code) = 17.
    while ($code =~ /global_value::(\w+)\s*\)\s*($operators)\s*($bare)/g) {
      my ($global, $op, $what) = ($1, $2, $3);
      next unless exists $global_vocabulary{$global} && counts($is_test, $global_vocabulary{$global}, $what);
      fault($file, $n, "$global $op $what: use $global_vocabulary{$global}::");
    }

    # state-like scene keys and story flags compared with or set to a number:
    # scene_number(f, "heli_mode2") == 1, get_number_cached(HT_SLOT(), "behave") != 0,
    # k.set("heli_mode2", 2).
    while ($keyed =~ /"(\w+)"\s*\)\s*(==|!=|=(?!=))\s*($number)|\b(?:set|insert)\w*\((?:[^()"]*,)?\s*"(\w+)"\s*,\s*($number)\s*\)/g) {
      my ($key, $what) = defined $1 ? ($1, $3) : ($4, $5);
      next if $not_state;
      next if exists $key_vocabulary{lc $key} || !state_like_key($key) || $is_test && $what =~ /^-?\s*\d/;
      fault($file, $n, "\"$key\" with $what: a key holding a state takes its enum (state_is, set_state)");
    }
    while ($keyed =~ /($number)\s*(==|!=)\s*$key_read/g) {
      my ($what, $key) = ($1, $3);
      next if $not_state;
      next unless state_like_key($key) && !exists $key_vocabulary{lc $key} && !$is_test;
      fault($file, $n, "\"$key\" with $what: a key holding a state takes its enum (state_is, set_state)");
    }
    # a fight's key holding a state: get(f, Key::behave) == 2, set(f, Key::phase, 1).
    while ($keyed =~ /$fight_key_read\s*(==|!=)\s*($number)|($number)\s*(==|!=)\s*$fight_key_read|\b(?:fight_keys::)?(?:set|insert)\(\s*\w+\s*,\s*(\w*Key::\w+)\s*,\s*($number)\s*\)/g) {
      my ($key, $what) = defined $1 ? ($1, $3) : defined $4 ? ($6, $4) : ($7, $8);
      (my $entry = $key) =~ s/.*:://;
      next if $not_state;
      next unless state_like_key($entry) && !($is_test && $what =~ /^-?\s*\d/);
      fault($file, $n, "$key with $what: a key holding a state takes its enum (fight_keys::state_is, set_state)");
    }
    # a local read from a vocabulary slot or a state-like key, then compared with a number:
    # double a = value(m, M::air); if (a == 2).
    delete @local{grep { $local{$_}[2] < $n } keys %local};
    if ($keyed =~ /^\s*(?:const\s+)?(?:double|int|int32_t|float|auto)\s*(&?)\s*(\w+)\s*=\s*(.*?)\s*;\s*$/) {
      my ($ref, $name, $init) = ($1, $2, $3);
      my $end = scalar(@lines);
      for my $k ($n .. $#lines) {
        if ($lines[$k] =~ /^\}/) { $end = $k + 1; last; }
      }
      delete $local{$name};
      if ($init =~ /^$slot_read$/) {
        my $full = $resolve->($1);
        $local{$name} = [$1, $vocabulary{$full}, $end, $ref] if defined $full;
      } elsif ($init =~ /^$key_read$/ && state_like_key($1) && !exists $key_vocabulary{lc $1}) {
        $local{$name} = ["\"$1\"", 'a state enum', $end, $ref];
      } elsif ($init =~ /^$fight_key_read$/) {
        (my $entry = $1) =~ s/.*:://;
        $local{$name} = [$1, 'a state enum', $end, $ref] if state_like_key($entry);
      }
    } elsif (%local) {
      while ($keyed =~ /(?<![\w.>:])(\w+)\s*(==|!=|=(?!=))\s*($bare)|($bare)\s*(==|!=)\s*(\w+)\b(?!\s*[(.:])/g) {
        my ($name, $op, $what) = defined $1 ? ($1, $2, $3) : ($6, $5, $4);
        next unless exists $local{$name};
        my ($from, $space, undef, $ref) = @{$local{$name}};
        next if $op eq '=' && !$ref;
        next if $space eq 'a state enum' && $what !~ /^-?\s*\d/;
        next if $is_test && ($space eq 'a state enum' || !counts(1, $space, $what));
        fault($file, $n, "$name (read from $from) $op $what: use $space" . ($space =~ /\s/ ? '' : '::'));
      }
    }

    # Constants with a name and a value, for the count across files (tests are not counted).
    next if $is_test;
    if ($code =~ /^\s*(?:inline\s+)?(?:static\s+)?constexpr\s+[\w:<>]+\s+(.*);/) {
      my $declarators = $1;
      while ($declarators =~ /\b(k[A-Z]\w*)\s*(?:=\s*|\{\s*)(-?[\d.]+f?|"[^"]*")\s*(?=[,}]|$)/g) {
        $constants{"$1 = $2"}{$file} //= $n;
      }
    }
  }
}

for my $constant (sort keys %constants) {
  my @files = sort keys %{$constants{$constant}};
  next if @files < 3;
  fault($_, $constants{$constant}{$_},
        "$constant stands in " . scalar(@files) . " files: give it one home (the kit, or the shared vocabulary)")
    for @files;
}

exit($faults ? 1 : 0);
