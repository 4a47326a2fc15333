#!/usr/bin/env python3
"""Writes the forty language files under resources/Langue/ from the one table below.

For each language code two files:
  <code>_code.xml  the texts the code shows: one <text original="source">translation</text>
                   per source text that the code passes for translation (Chinese or English)
  <code>_ui.xml    the UI kit's string table: one <string item="ui://..." element="...">
                   for every text of the nine UI packages, found by reading the package files

Every text is written once per meaning (TEXTS), so a code text and the package text with the
same meaning always read alike. Chinese and Japanese sentences that wrap get a line break
between their sentences ("\n"), so no line ends up holding a lone character. A package text that the table does not know stops the script
with its package, component and element: new texts are translated before they ship.

Run from anywhere: python3 tools/langue_files.py
"""
import os
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape, quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", "resources"))

CODES = ["en_US", "zh_CN", "zh_TW", "pt", "ru", "ja", "es", "ko", "id", "de",
         "ms", "th", "vi", "ar", "it", "fr", "tr", "uk", "pl", "nl"]

NATIVE = {"en_US": "English", "zh_CN": "简体中文", "zh_TW": "繁體中文", "pt": "Português", "ru": "русский язык",
          "ja": "日本語", "es": "Español", "ko": "한국어", "id": "Indonesia", "de": "Deutsche", "ms": "Melayu",
          "th": "ไทย", "vi": "Tiếng việt", "ar": "العربية", "it": "Italiano", "fr": "Le français", "tr": "Türk dili",
          "uk": "Українська", "pl": "Polski", "nl": "Nederlands"}

NB = "\u00a0"  # French keeps its space before ! and ? on the same line

# meaning -> language -> text, in CODES order.
TEXTS = {
    "win": ["You Win!", "你赢了！", "你贏了！", "Você venceu!", "Победа!", "クリア！", "¡Ganaste!", "승리!",
            "Kamu Menang!", "Gewonnen!", "Anda Menang!", "คุณชนะ!", "Bạn thắng rồi!", "لقد فزت!", "Hai vinto!",
            "Gagné" + NB + "!", "Kazandın!", "Перемога!", "Wygrana!", "Gewonnen!"],
    "lose": ["You Lose!", "你输了！", "你輸了！", "Você perdeu!", "Поражение", "ゲームオーバー", "¡Perdiste!", "패배",
             "Kamu Kalah!", "Verloren!", "Anda Kalah!", "คุณแพ้!", "Bạn thua rồi!", "لقد خسرت!", "Hai perso!",
             "Perdu" + NB + "!", "Kaybettin!", "Поразка", "Przegrana!", "Verloren!"],
    "settings": ["Settings", "设置", "設定", "Configurações", "Настройки", "設定", "Ajustes", "설정", "Pengaturan",
                 "Einstellungen", "Tetapan", "การตั้งค่า", "Cài đặt", "الإعدادات", "Impostazioni", "Paramètres",
                 "Ayarlar", "Налаштування", "Ustawienia", "Instellingen"],
    "level": ["Level", "关卡", "關卡", "Nível", "Уровень", "レベル", "Nivel", "레벨", "Level", "Level", "Tahap",
              "ด่าน", "Màn", "المستوى", "Livello", "Niveau", "Seviye", "Рівень", "Poziom", "Level"],
    "rate_prompt": ["Please rate our game", "请为我们的游戏评分", "請為我們的遊戲評分", "Avalie o nosso jogo",
                    "Оцените нашу игру", "ゲームを評価してください", "Valora nuestro juego", "게임을 평가해 주세요",
                    "Beri nilai game kami", "Bitte bewerte unser Spiel", "Sila nilai permainan kami",
                    "โปรดให้คะแนนเกมของเรา", "Hãy đánh giá trò chơi của chúng tôi", "يرجى تقييم لعبتنا",
                    "Valuta il nostro gioco", "Notez notre jeu", "Lütfen oyunumuzu değerlendir", "Оцініть нашу гру",
                    "Oceń naszą grę", "Beoordeel ons spel"],
    "thanks": ["Thank you for rating! Would you like to send us your suggestions?",
               "感谢您的评分！\n您愿意给我们提些建议吗？",
               "感謝您的評分！\n您願意寄建議給我們嗎？",
               "Obrigado pela avaliação! Quer nos enviar suas sugestões?",
               "Спасибо за оценку! Хотите отправить нам свои предложения?",
               "評価ありがとうございます！\nご意見をお送りいただけますか？",
               "¡Gracias por tu valoración! ¿Quieres enviarnos tus sugerencias?",
               "평가해 주셔서 감사합니다! 의견을 보내 주시겠어요?",
               "Terima kasih atas penilaianmu! Mau kirim saran kepada kami?",
               "Danke für deine Bewertung! Möchtest du uns Vorschläge schicken?",
               "Terima kasih atas penilaian anda! Mahu hantar cadangan kepada kami?",
               "ขอบคุณที่ให้คะแนน! ต้องการส่งคำแนะนำถึงเราไหม?",
               "Cảm ơn bạn đã đánh giá! Bạn có muốn gửi góp ý cho chúng tôi không?",
               "شكرًا على تقييمك! هل تود إرسال اقتراحاتك؟",
               "Grazie per la valutazione! Vuoi inviarci i tuoi suggerimenti?",
               "Merci pour votre note" + NB + "! Voulez-vous nous envoyer vos suggestions" + NB + "?",
               "Değerlendirdiğin için teşekkürler! Bize önerilerini göndermek ister misin?",
               "Дякуємо за оцінку! Бажаєте надіслати нам свої пропозиції?",
               "Dziękujemy za ocenę! Czy chcesz przesłać nam swoje sugestie?",
               "Bedankt voor je beoordeling! Wil je ons je suggesties sturen?"],
    "rate": ["Rate", "评分", "評分", "Avaliar", "Оценить", "評価する", "Valorar", "평가하기", "Beri Nilai",
             "Bewerten", "Nilai", "ให้คะแนน", "Đánh giá", "تقييم", "Valuta", "Noter", "Değerlendir", "Оцінити",
             "Oceń", "Beoordelen"],
    "contact": ["Contact us", "联系我们", "聯絡我們", "Fale conosco", "Написать нам", "お問い合わせ", "Contáctanos",
                "문의하기", "Hubungi Kami", "Kontakt", "Hubungi Kami", "ติดต่อเรา", "Liên hệ", "تواصل معنا",
                "Contattaci", "Nous contacter", "Bize Ulaş", "Написати нам", "Kontakt", "Contact"],
    "skip": ["Skip", "跳过", "跳過", "Pular", "Пропустить", "スキップ", "Saltar", "건너뛰기", "Lewati", "Überspringen",
             "Langkau", "ข้าม", "Bỏ qua", "تخطي", "Salta", "Passer", "Atla", "Пропустити", "Pomiń", "Overslaan"],
    "notice": ["Notice", "提示", "提示", "Aviso", "Уведомление", "お知らせ", "Aviso", "알림", "Info", "Hinweis",
               "Makluman", "แจ้งเตือน", "Thông báo", "تنبيه", "Avviso", "Info", "Bilgi", "Повідомлення",
               "Informacja", "Melding"],
    "no_ad": ["No video is available right now. Please try again later.",
              "暂时没有可播放的视频，\n请稍后再试。",
              "暫時沒有可播放的影片，\n請稍後再試。",
              "Nenhum vídeo disponível no momento. Tente novamente mais tarde.",
              "Сейчас нет доступных видео. Попробуйте позже.",
              "再生できる動画がありません。\n後ほどお試しください。",
              "No hay vídeos disponibles en este momento. Inténtalo más tarde.",
              "지금은 볼 수 있는 영상이 없습니다. 잠시 후 다시 시도해 주세요.",
              "Belum ada video yang tersedia. Coba lagi nanti.",
              "Gerade ist kein Video verfügbar. Versuch es später noch einmal.",
              "Tiada video tersedia buat masa ini. Cuba lagi nanti.",
              "ขณะนี้ยังไม่มีวิดีโอ โปรดลองใหม่อีกครั้งภายหลัง",
              "Hiện chưa có video nào. Vui lòng thử lại sau.",
              "لا يتوفر فيديو حاليًا. يرجى المحاولة لاحقًا.",
              "Al momento non ci sono video disponibili. Riprova più tardi.",
              "Aucune vidéo disponible pour le moment. Réessayez plus tard.",
              "Şu anda izlenebilecek video yok. Lütfen daha sonra tekrar dene.",
              "Зараз немає доступних відео. Спробуйте пізніше.",
              "Brak dostępnych filmów. Spróbuj ponownie później.",
              "Er is nu geen video beschikbaar. Probeer het later opnieuw."],
    "network": ["The network is unavailable. Please check your connection and try again.",
                "当前网络不可用，请检查后重试。",
                "目前網路無法使用，請檢查後重試。",
                "Sem conexão com a internet. Verifique sua conexão e tente novamente.",
                "Нет подключения к сети. Проверьте соединение и повторите попытку.",
                "ネットワークに接続できません。接続を確認してもう一度お試しください。",
                "No hay conexión a internet. Comprueba tu conexión e inténtalo de nuevo.",
                "네트워크를 사용할 수 없습니다. 연결을 확인한 후 다시 시도해 주세요.",
                "Jaringan tidak tersedia. Periksa koneksimu lalu coba lagi.",
                "Keine Netzwerkverbindung. Bitte prüfe deine Verbindung und versuche es erneut.",
                "Rangkaian tidak tersedia. Sila semak sambungan anda dan cuba lagi.",
                "ไม่สามารถใช้งานเครือข่ายได้ โปรดตรวจสอบการเชื่อมต่อแล้วลองอีกครั้ง",
                "Mạng hiện không khả dụng. Vui lòng kiểm tra kết nối và thử lại.",
                "الشبكة غير متاحة. يرجى التحقق من الاتصال والمحاولة مرة أخرى.",
                "Rete non disponibile. Controlla la connessione e riprova.",
                "Réseau indisponible. Vérifiez votre connexion et réessayez.",
                "Ağ bağlantısı yok. Lütfen bağlantını kontrol edip tekrar dene.",
                "Мережа недоступна. Перевірте з'єднання та спробуйте ще раз.",
                "Sieć jest niedostępna. Sprawdź połączenie i spróbuj ponownie.",
                "Geen netwerkverbinding. Controleer je verbinding en probeer het opnieuw."],
    # Two lines: the action, then the level in a smaller size ({0} is the level number).
    "unlock": [w + "[br][/br][size=24](" + l + ")[/size]" for w, l in [
        ("Unlock", "Level {0}"), ("解锁", "第{0}关"), ("解鎖", "第{0}關"), ("Desbloquear", "Nível {0}"),
        ("Открыть", "Уровень {0}"), ("解放", "レベル{0}"), ("Desbloquear", "Nivel {0}"), ("잠금 해제", "레벨 {0}"),
        ("Buka", "Level {0}"), ("Freischalten", "Level {0}"), ("Buka Kunci", "Tahap {0}"), ("ปลดล็อก", "ด่าน {0}"),
        ("Mở khóa", "Màn {0}"), ("فتح", "المستوى {0}"), ("Sblocca", "Livello {0}"), ("Débloquer", "Niveau {0}"),
        ("Kilidi Aç", "Seviye {0}"), ("Відкрити", "Рівень {0}"), ("Odblokuj", "Poziom {0}"), ("Ontgrendelen", "Level {0}")]],
    "next": ["Next", "下一关", "下一關", "Próximo", "Далее", "次へ", "Siguiente", "다음", "Lanjut", "Weiter",
             "Seterusnya", "ด่านถัดไป", "Màn tiếp", "التالي", "Avanti", "Suivant", "Sonraki", "Далі", "Dalej",
             "Volgende"],
    "no_thanks": ["No, thanks", "不用了", "不用了", "Não, obrigado", "Нет, спасибо", "結構です", "No, gracias",
                  "괜찮아요", "Tidak, terima kasih", "Nein, danke", "Tidak, terima kasih", "ไม่ล่ะ ขอบคุณ",
                  "Không, cảm ơn", "لا، شكرًا", "No, grazie", "Non merci", "Hayır, teşekkürler", "Ні, дякую",
                  "Nie, dziękuję", "Nee, bedankt"],
    "tap_start": ["Tap to start", "点击开始", "點擊開始", "Toque para começar", "Нажмите, чтобы начать",
                  "タップしてスタート", "Toca para empezar", "탭하여 시작", "Ketuk untuk mulai", "Tippen zum Starten",
                  "Ketik untuk mula", "แตะเพื่อเริ่ม", "Chạm để bắt đầu", "انقر للبدء", "Tocca per iniziare",
                  "Touchez pour jouer", "Başlamak için dokun", "Торкніться, щоб почати", "Dotknij, aby zacząć",
                  "Tik om te starten"],
    "sound": ["Sound", "音效", "音效", "Som", "Звук", "効果音", "Sonido", "효과음", "Suara", "Ton", "Bunyi", "เสียง",
              "Âm thanh", "الصوت", "Suoni", "Son", "Ses", "Звук", "Dźwięk", "Geluid"],
    "vibration": ["Vibration", "振动", "震動", "Vibração", "Вибрация", "バイブ", "Vibración", "진동", "Getar",
                  "Vibration", "Getaran", "การสั่น", "Rung", "الاهتزاز", "Vibrazione", "Vibreur", "Titreşim",
                  "Вібрація", "Wibracje", "Trillen"],
    "language": ["Language", "语言", "語言", "Idioma", "Язык", "言語", "Idioma", "언어", "Bahasa", "Sprache", "Bahasa",
                 "ภาษา", "Ngôn ngữ", "اللغة", "Lingua", "Langue", "Dil", "Мова", "Język", "Taal"],
    "loading": ["Loading…", "加载中…", "載入中…", "Carregando…", "Загрузка…", "読み込み中…", "Cargando…", "로딩 중…",
                "Memuat…", "Wird geladen…", "Memuatkan…", "กำลังโหลด…", "Đang tải…", "جارٍ التحميل…",
                "Caricamento…", "Chargement…", "Yükleniyor…", "Завантаження…", "Ładowanie…", "Laden…"],
    # Under the settings' language list once another language is chosen: the texts of a run
    # stay in the language it started in.
    "language_note": ["The new language applies after a restart.",
                      "新语言将在重启游戏后生效。",
                      "新語言將在重新啟動遊戲後生效。",
                      "O novo idioma será aplicado ao reiniciar o jogo.",
                      "Новый язык применится после перезапуска игры.",
                      "新しい言語は\nゲームの再起動後に反映されます。",
                      "El nuevo idioma se aplicará al reiniciar el juego.",
                      "새 언어는 게임을 다시 시작하면 적용됩니다.",
                      "Bahasa baru berlaku setelah game dimulai ulang.",
                      "Die neue Sprache gilt nach einem Neustart des Spiels.",
                      "Bahasa baharu aktif selepas permainan dimulakan semula.",
                      "ภาษาใหม่จะมีผลหลังจากเริ่มเกมใหม่",
                      "Ngôn ngữ mới sẽ được áp dụng khi khởi động lại trò chơi.",
                      "تُطبق اللغة الجديدة بعد إعادة تشغيل اللعبة.",
                      "La nuova lingua sarà attiva al riavvio del gioco.",
                      "La nouvelle langue sera appliquée au prochain démarrage du jeu.",
                      "Yeni dil, oyun yeniden başlatıldığında geçerli olur.",
                      "Нова мова застосується після перезапуску гри.",
                      "Nowy język zadziała po ponownym uruchomieniu gry.",
                      "De nieuwe taal wordt actief na een herstart van het spel."],
    # An info tip, once a run, when the player's progress could not be stored.
    "not_saved": ["Your progress could not be saved: the device's storage may be full.",
                  "无法保存您的进度。\n设备的存储空间可能已满。",
                  "無法儲存您的進度。\n裝置的儲存空間可能已滿。",
                  "Não foi possível salvar seu progresso: o armazenamento do aparelho pode estar cheio.",
                  "Не удалось сохранить прогресс: возможно, память устройства заполнена.",
                  "進行状況を保存できませんでした。\n端末のストレージがいっぱいの可能性があります。",
                  "No se pudo guardar tu progreso: puede que el almacenamiento del dispositivo esté lleno.",
                  "진행 상황을 저장하지 못했습니다. 기기의 저장 공간이 가득 찼을 수 있습니다.",
                  "Progres kamu tidak dapat disimpan: penyimpanan perangkat mungkin penuh.",
                  "Dein Fortschritt konnte nicht gespeichert werden: Der Gerätespeicher ist möglicherweise voll.",
                  "Kemajuan anda tidak dapat disimpan: storan peranti mungkin penuh.",
                  "ไม่สามารถบันทึกความคืบหน้าของคุณได้ พื้นที่จัดเก็บของอุปกรณ์อาจเต็ม",
                  "Không thể lưu tiến trình của bạn: bộ nhớ của thiết bị có thể đã đầy.",
                  "تعذّر حفظ تقدّمك: قد تكون مساحة التخزين في الجهاز ممتلئة.",
                  "Impossibile salvare i tuoi progressi: la memoria del dispositivo potrebbe essere piena.",
                  "Impossible d'enregistrer ta progression" + NB + ": le stockage de l'appareil est peut-être plein.",
                  "İlerlemen kaydedilemedi: cihazın depolama alanı dolu olabilir.",
                  "Не вдалося зберегти прогрес: можливо, пам'ять пристрою заповнена.",
                  "Nie udało się zapisać postępów: pamięć urządzenia może być pełna.",
                  "Je voortgang kon niet worden opgeslagen: de opslag van het apparaat is mogelijk vol."],
    # The same in every language.
    "brand": ["TANGENT"] * len(CODES),
    "lives": ["+3"] * len(CODES),
    # The language list's row, before the code writes the native names into it.
    "language_name": [NATIVE[c] for c in CODES],
}

# The source texts the code passes for translation, and their meaning.
CODE_TEXTS = [
    ("You Win!", "win"), ("You Lose!", "lose"), ("Settings", "settings"), ("Level", "level"),
    ("请评价我们的游戏", "rate_prompt"), ("感谢您的评价。您是否要给我们发送建议？", "thanks"), ("评价", "rate"),
    ("联系我们", "contact"), ("跳过", "skip"), ("提示", "notice"), ("当前取不到广告", "no_ad"),
    ("当前网络不可用，请检查后重试。", "network"), ("解锁[br][/br][size=24](第{0}关)[/size]", "unlock"),
    ("The new language applies after a restart.", "language_note"),
    ("Your progress could not be saved: the device's storage may be full.", "not_saved"),
]

# The packages' own (English) texts and their meaning.
UI_TEXTS = {
    "You Win!": "win", "You Lose!": "lose", "Settings": "settings", "Please rate our game": "rate_prompt",
    "Thank you for rating! Would you like to send us your suggestions?": "thanks", "Rate": "rate",
    "Contact us": "contact", "Skip": "skip", "Notice": "notice",
    "No video is available right now. Please try again later.": "no_ad", "Next": "next", "No, thanks": "no_thanks",
    "Tap to start": "tap_start", "Sound": "sound", "Vibration": "vibration", "Language": "language",
    "Loading…": "loading", "TANGENT": "brand", "+3": "lives", "English": "language_name",
    "The new language applies after a restart.": "language_note",
}

PACKAGES = ["Preload", "Home", "Win", "Lost", "Restart", "Setting", "Evalueate", "ContactUs", "InfoTip"]


def package_texts():
    """(item URL, element id, text) for every text of every package, in file order."""
    out = []
    for file in PACKAGES:
        root = ET.parse(os.path.join(RES, "UI", file + ".xml")).getroot()
        pid = root.get("id")
        for comp in root.findall("component"):
            url = "ui://" + pid + comp.get("id")
            for child in comp:
                element = child.get("id", child.get("name"))
                if child.tag in ("text", "richtext") and child.get("text"):
                    out.append((file, comp.get("name"), url, element, child.get("text")))
                elif child.tag == "component" and child.get("title"):
                    out.append((file, comp.get("name"), url, element, child.get("title")))
    return out


def main():
    for _, meaning in CODE_TEXTS:
        assert len(TEXTS[meaning]) == len(CODES), meaning
    entries = package_texts()
    unknown = [e for e in entries if e[4] not in UI_TEXTS]
    if unknown:
        for file, comp, _, element, text in unknown:
            print(f"untranslated: {file} {comp}.{element}: {text!r}", file=sys.stderr)
        sys.exit(1)
    out = os.path.join(RES, "Langue")
    os.makedirs(out, exist_ok=True)
    for i, code in enumerate(CODES):
        lines = ['<?xml version="1.0" encoding="utf-8"?>', f"<!-- {NATIVE[code]}: the texts the code shows -->", "<texts>"]
        for original, meaning in CODE_TEXTS:
            lines.append(f"  <text original={quoteattr(original)}>{escape(TEXTS[meaning][i])}</text>")
        lines.append("</texts>")
        with open(os.path.join(out, code + "_code.xml"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        lines = ['<?xml version="1.0" encoding="utf-8"?>', f"<!-- {NATIVE[code]}: the texts of the UI packages -->", "<strings>"]
        for _, _, url, element, text in entries:
            lines.append(f"  <string item={quoteattr(url)} element={quoteattr(element)}>{escape(TEXTS[UI_TEXTS[text]][i])}</string>")
        lines.append("</strings>")
        with open(os.path.join(out, code + "_ui.xml"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
    print(f"wrote {len(CODES) * 2} files to {out} ({len(CODE_TEXTS)} code texts, {len(entries)} package texts each)")


if __name__ == "__main__":
    main()
