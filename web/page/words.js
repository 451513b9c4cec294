// The page's own words, in Japanese and in English: its lines below the game,
// the replay's buttons, and all it tells of a run, the game's reasons
// included, which the module tells by their names and values
// (platform/runs/RunReason.cpp has the same names). The game's own words
// (its buttons, its panel, its box) are the game's, the same in every
// language. The reader's browser chooses: the first of its languages that
// is Japanese or English, or English where none is, as most of those a
// link reaches read it; lang=ja or lang=en in the query string chooses too.

const ticksSaid = (n) => `${n} tick${Number(n) === 1 ? '' : 's'}`;
const allWords = {
  ja: {
    touchHint: '画面の左半分に触れると ←、右半分に触れると →',
    today: '今日のコース',
    runLink: 'この走りのリンク',
    share: 'この走りを共有',
    copy: 'リンクをコピー',
    copied: 'コピーしました',
    cannotCopy: 'コピーできません',
    replaying: (score) => `リプレイ: SCORE ${score} 確認済み`,
    position: '再生位置',
    tickOf: (tick, all) => `${tick} / ${all}`,
    pause: '一時停止',
    resume: '再開',
    speed: (times) => `${times}×`,
    restart: '最初から',
    wheel: '運転する (T)',
    end: '終了 (Esc)',
    driving: (tick) => `リプレイの ${tick} ティック目から運転中`,
    driven: (tick) => `リプレイの ${tick} ティック目から運転した走り`,
    raceArmed: 'START でこの走りのゴーストと競走します',
    raced: (you, run, but) => (you > run ? `あなたの方が ${you - run} ティック長く走りました`
      : you < run ? `この走りの方が ${run - you} ティック長く走りました` : 'あなたとこの走りは同じだけ走りました') +
      `（あなた ${you} ティック、この走り ${run} ティック）` + (but ? `。ただし、${but}` : ''),
    badMoment: (t) => `t=${t} はこの走りのティックではありません。このリンクは再生できません`,
    linkRefused: (why) => `${why}。このリンクは再生できません`,
    panel: '',
    codeEmpty: '走りのコードが空です',
    codeTooLong: (length, most) => `走りのコードが長すぎます: ${length} 文字（最大 ${most} 文字）`,
    codeLetter: (letter, at) => `走りのコードの ${at} 文字目に「${letter}」があります（使える文字は A-Z a-z 0-9 - _ だけです）`,
    codeByte: (hex, at) => `走りのコードの ${at} 文字目にバイト 0x${hex} があります（使える文字は A-Z a-z 0-9 - _ だけです）`,
    codeCutShort: '走りのコードが途中で切れています',
    codeVersion: (version, read) => `走りのコードはバージョン ${version} です。このゲームが読めるのはバージョン ${read} です`,
    codeAddedTo: '走りのコードが書かれたときより長くなっています: 文字が付け足されています',
    codeCountsCarried: (count, length) => `走りのコードは引き継ぐ数を ${count} 個としていますが、${length} 文字には収まりません`,
    codeCountsInputs: (count, length) => `走りのコードは入力を ${count} 個としていますが、${length} 文字には収まりません`,
    damagedCheck: '走りのコードが壊れています: 検査値が合いません',
    damagedWritten: '走りのコードが壊れています: このゲームの書き方で書かれていません',
    damagedKind: '走りのコードが壊れています: 種類のない入力があります',
    damagedNeverPressed: '走りのコードが壊れています: 押されていないキーを離すか繰り返しています',
    damagedBefore: '走りのコードが壊れています: 入力が前の入力より前に来ます',
    damagedAfterEnd: '走りのコードが壊れています: 入力がゲームの終わりより後に来ます',
    damagedRange: '走りのコードが壊れています: 範囲外の数があります',
    damagedPastEnd: '走りのコードが壊れています: 中身が終わりを越えています',
    damagedLong: '走りのコードが壊れています: 64 ビットより長い数があります',
    otherRules: (made, plays) => `この走りはレースのルール ${made} で作られ、このゲームはルール ${plays} で動きます: ここでは再生できません`,
    inputsOutOfOrder: '走りの入力がティックの順に並んでいません',
    clicksNoButton: '走りがボタンでないコントロールをクリックします',
    notOnTitle: 'ウィンドウがタイトル画面にありません',
    drawsQueued: '乱数が予約されていて、シードの乱数より先に出てしまいます',
    carriesNoGame: 'このルールのゲームでは引き継げない値を走りが引き継いでいます',
    startDidNotStart: 'START でゲームが始まりませんでした',
    noRunPlaying: '再生中の走りはありません',
    midTick: 'ゲームがティックの途中です',
    tickOutside: (tick, last) => `ティック ${tick} はこの走りにありません（0 から ${last} まで）`,
    notATick: (tick) => `${tick} はこの走りのティックではありません`,
    stoppedBeforeEnd: '走りが終わりの前に止まりました',
    endedOtherwise: (at, score, ends, scored) => `走りが記録と違う結果になりました: ${at} ティックでスコア ${score} で終わりましたが、コードでは ${ends} ティック、スコア ${scored} です`,
    wentOnOtherwise: (at, score, ends, scored) => `走りが記録と違う結果になりました: ティック ${at} を過ぎてもスコア ${score} で続きましたが、コードでは ${ends} ティック、スコア ${scored} です`,
    runPlaying: 'このウィンドウでは走りを再生中です',
    raceUnderWay: 'このウィンドウでは競走中です',
    cannotRace: 'このウィンドウでは走りと競走できません',
  },
  en: {
    touchHint: 'Touch the left half of the screen for ←, the right half for →',
    today: 'Today\'s course',
    runLink: 'Link to this run',
    share: 'Share this run',
    copy: 'Copy the link',
    copied: 'Copied',
    cannotCopy: 'Cannot copy',
    replaying: (score) => `Replay: SCORE ${score} verified`,
    position: 'Replay position',
    tickOf: (tick, all) => `${tick} / ${all}`,
    pause: 'Pause',
    resume: 'Resume',
    speed: (times) => `${times}×`,
    restart: 'Restart',
    wheel: 'Take the wheel (T)',
    end: 'End (Esc)',
    driving: (tick) => `Driving on from tick ${tick} of the replay`,
    driven: (tick) => `A run driven on from tick ${tick} of the replay`,
    raceArmed: 'START races this run\'s ghost',
    raced: (you, run, but) => (you > run ? `you lasted longer than the run, by ${ticksSaid(you - run)}`
      : you < run ? `the run lasted longer than you, by ${ticksSaid(run - you)}` : 'you and the run lasted just as long') +
      `: you ${ticksSaid(you)}, the run ${ticksSaid(run)}` + (but ? `; but ${but}` : ''),
    badMoment: (t) => `t=${t} is not a tick of the run: the link cannot be played`,
    linkRefused: (why) => `${why}: the link cannot be played`,
    panel: 'How to play: keep on driving, and keep clear of the enemy cars.\n' +
           'Controls: ← and → move you left and right.\nMade by the Zanvik development team.',
    codeEmpty: 'the run code is empty',
    codeTooLong: (length, most) => `the run code is too long: ${length} characters, where one has at most ${most}`,
    codeLetter: (letter, at) => `the run code has '${letter}' at character ${at}, and holds only A-Z a-z 0-9 - _`,
    codeByte: (hex, at) => `the run code has byte 0x${hex} at character ${at}, and holds only A-Z a-z 0-9 - _`,
    codeCutShort: 'the run code is cut short',
    codeVersion: (version, read) => `the run code is of version ${version}, and this game reads version ${read}`,
    codeAddedTo: 'the run code is longer than it was written: characters were added to it',
    codeCountsCarried: (count, length) => `the run code counts ${count} numbers carried over, more than its ${length} characters can hold`,
    codeCountsInputs: (count, length) => `the run code counts ${count} inputs, more than its ${length} characters can hold`,
    damagedCheck: 'the run code is damaged: its check value does not match',
    damagedWritten: 'the run code is damaged: it is not written as this game writes its codes',
    damagedKind: 'the run code is damaged: it holds an input of no kind',
    damagedNeverPressed: 'the run code is damaged: it releases or repeats a key never pressed',
    damagedBefore: 'the run code is damaged: an input comes before the one ahead of it',
    damagedAfterEnd: 'the run code is damaged: an input comes after the game\'s end',
    damagedRange: 'the run code is damaged: a number in it is out of range',
    damagedPastEnd: 'the run code is damaged: its content runs past its end',
    damagedLong: 'the run code is damaged: a number in it is longer than 64 bits',
    otherRules: (made, plays) => `the run was made by race rules ${made}, and this game plays rules ${plays}: it cannot be played here`,
    inputsOutOfOrder: 'the run\'s inputs are not in the order of its ticks',
    clicksNoButton: 'the run clicks a control that is no button',
    notOnTitle: 'the window is not on its title screen',
    drawsQueued: 'random draws are queued, and would come before the seed\'s',
    carriesNoGame: 'the run carries over values that no game of these rules could',
    startDidNotStart: 'START did not start the game',
    noRunPlaying: 'no run is playing',
    midTick: 'the game is in the middle of a tick',
    tickOutside: (tick, last) => `tick ${tick} is not in the run, whose ticks go from 0 to ${last}`,
    notATick: (tick) => `tick ${tick} is not a tick of the run`,
    stoppedBeforeEnd: 'the run stopped before its end',
    endedOtherwise: (at, score, ends, scored) => `the run played out otherwise than it was recorded: it ended after ${at} ticks with score ${score}, where its code says ${ends} ticks and score ${scored}`,
    wentOnOtherwise: (at, score, ends, scored) => `the run played out otherwise than it was recorded: it went on past tick ${at} with score ${score}, where its code says ${ends} ticks and score ${scored}`,
    runPlaying: 'a run is playing in this window',
    raceUnderWay: 'a race is under way in this window',
    cannotRace: 'this window cannot race a run',
  },
};

const language = (() => {
  const spoken = Object.keys(allWords);
  const asked = query.get('lang');
  if (spoken.includes(asked)) return asked;
  for (const tag of navigator.languages || [navigator.language]) {
    const primary = String(tag).toLowerCase().split('-')[0];
    if (spoken.includes(primary)) return primary;
  }
  return 'en';
})();
const words = allWords[language];

// A text of the table in the reader's language, its values in their places.
function said(key, ...values) {
  const text = words[key];
  return typeof text === 'function' ? text(...values) : text;
}

// What the module told (WebRuntime.cpp): a reason's name, then its values,
// a tab before each; nothing for none.
function told(line) {
  return line && said(...line.split('\t'));
}

// The page's own elements in the reader's words: each names its text by
// data-words, and the page's language is the reader's. The game keeps its
// own, in Japanese (index.html).
function showWords() {
  document.documentElement.lang = language;
  for (const element of document.querySelectorAll('[data-words]'))
    element.textContent = said(element.dataset.words);
  for (const button of replayLine.querySelectorAll('[data-speed]'))
    button.textContent = said('speed', button.dataset.speed);
  replayBar.setAttribute('aria-label', said('position'));
  panel.textContent = said('panel');
}
