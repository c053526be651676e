#!/usr/bin/env perl
# The use checks of scripts/check-names: a slot, key or global that holds a number of a shared
# vocabulary is compared with, or given, a name of that vocabulary, never a literal or a constant of
# the file's own; and no constant's name and value stand in three or more game files.
#   check-names-uses.pl <file>...   (prints "file:line: message" for each fault; exits 1 on any)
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
my %global_vocabulary = ('pause_menu_code' => 'pause_page');

my $operators = qr/(?:==|!=|<=|>=|<|>|\+=|-=|=(?!=))/;
# What may not stand where a vocabulary name belongs: a number, or a constant of the file's own
# (a k-name, bare or in a namespace that is not a vocabulary's).
my $bare = qr/(?:-?\s*\d[\d.]*(?![\w.])|(?:\w+::)*k[A-Z]\w*\b)/;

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

my $faults = 0;
my %constants;  # "name=value" => { file => line }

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

  # Aliases of the slot namespaces: `namespace M = alt::Mother;`, `using namespace alt::NPC;` (a
  # using-directive inside a function holds to the function's end).
  my %alias;
  my @used;       # [namespace, first line, last line]
  my $open;       # the directive of the function being read
  my $k = 0;
  for (@lines) {
    $k++;
    $alias{$1} = $2 while /\bnamespace\s+(\w+)\s*=\s*alt::([\w:]+?)\s*;/g;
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
    }
    return undef;
  };

  for my $text (@lines) {
    $n++;
    next if $text =~ /^\s*\/\//;
    my $code = $text;
    $code =~ s/\/\/.*$//;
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
