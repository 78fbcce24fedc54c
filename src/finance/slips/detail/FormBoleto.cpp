#include "finance/slips/detail/FormBoleto.h"

#include <cairo.h>

#include <map>
#include <memory>
#include <vector>

#include "rtl/Exception.h"

namespace slips_detail {

namespace {

constexpr double kLargura = 718;
constexpr double kDireita = 538;  // left edge of the value column
constexpr double kColuna = kLargura - kDireita;

struct TPosicoes {
    double Entrega, Recibo, ReciboAltura, Ficha, Detalhe, DetalheAltura;
};

TPosicoes PosicoesDe(TModeloBoleto m) {
    switch (m) {
        case TModeloBoleto::Caixa: return {19, 206, 390, 596, 935, 380};
        case TModeloBoleto::SemRegistro: return {19, 206, 388, 594, 933, 378};
        default: return {19, 206, 367, 573, 912, 378};
    }
}

cairo_status_t Gravar(void* destino, const unsigned char* dados, unsigned int tamanho) {
    auto* v = static_cast<std::vector<uint8_t>*>(destino);
    v->insert(v->end(), dados, dados + tamanho);
    return CAIRO_STATUS_SUCCESS;
}

// The banks' logos are their own material: a plain framed picture with the
// bank's number stands in for each.
const std::vector<uint8_t>& FiguraLogo(const std::string& banco) {
    static std::map<std::string, std::vector<uint8_t>> cache;
    auto& png = cache[banco];
    if (!png.empty()) return png;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 132, 32);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Light, so that a name printed over it (HSBC, Real) stays readable.
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 2, 2, 128, 28);
    cairo_stroke(cr);
    // The number in segments: no font is needed to draw it.
    static constexpr const char* kSegmentos[10] = {"abcdef", "bc",     "abdeg", "abcdg", "bcfg",
                                                   "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    const double l = 14, a = 11, e = 3;  // segment length, half height, thickness
    double x = (132 - (3 * (l + e) + 2 * 8)) / 2;
    for (char c : banco) {
        if (c < '0' || c > '9') continue;
        for (const char* g = kSegmentos[c - '0']; *g; ++g) {
            const double y0 = 16 - a;
            switch (*g) {
                case 'a': cairo_rectangle(cr, x, y0, l + e, e); break;
                case 'b': cairo_rectangle(cr, x + l, y0, e, a + e / 2); break;
                case 'c': cairo_rectangle(cr, x + l, y0 + a, e, a); break;
                case 'd': cairo_rectangle(cr, x, y0 + 2 * a - e, l + e, e); break;
                case 'e': cairo_rectangle(cr, x, y0 + a, e, a); break;
                case 'f': cairo_rectangle(cr, x, y0, e, a + e / 2); break;
                case 'g': cairo_rectangle(cr, x, y0 + a - e / 2, l + e, e); break;
            }
        }
        x += l + e + 8;
    }
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png_stream(s, Gravar, &png);
    cairo_surface_destroy(s);
    return png;
}

std::string Sufixo(int parte) { return parte == 1 ? "" : parte == 2 ? "2" : "3"; }

// The narrow face for the captions and the digitable lines: the fonts this
// system draws with are wider than the Arial the slips are laid out for.
rpt::TLabelElement* Estreita(rpt::TLabelElement* l) {
    l->Font.Name = "Arial Narrow";
    return l;
}

}  // namespace

TFormBoleto::TFormBoleto(TModeloBoleto m) : rpt::TQuickRep(nullptr), Modelo(m) {
    // A4: 794 x 1123 px at 96 dots per inch, exactly A4 in the PDF.
    Page.PaperWidth = rpt::MmToUnits(210);
    Page.PaperHeight = rpt::MmToUnits(297);
    Page.Orientation = rpt::poPortrait;
    Page.MarginLeft = 38;
    Page.MarginRight = 794 - 38 - kLargura;
    Page.MarginTop = 19;
    Page.MarginBottom = 0;
    Font.Name = "Arial";
    Font.SetHeight(-13);
    const TPosicoes p = PosicoesDe(m);

    QRBandComprovanteEntrega = new rpt::TQRBand(this, this);
    QRBandComprovanteEntrega->SetName("QRBandComprovanteEntrega");
    QRBandComprovanteEntrega->SetBandType(rpt::btTitle);
    QRBandComprovanteEntrega->Height = p.Recibo - p.Entrega;
    QRSubDetail1 = new rpt::TQRSubDetail(this, this);
    QRSubDetail1->SetName("QRSubDetail1");
    QRSubDetail1->Master = QRBandComprovanteEntrega;
    QRSubDetail1->Height = p.ReciboAltura;
    QRFichaRegistro = new rpt::TQRSubDetail(this, this);
    QRFichaRegistro->SetName("QRFichaRegistro");
    QRFichaRegistro->Master = QRBandComprovanteEntrega;
    QRFichaRegistro->Height = p.Detalhe - p.Ficha;
    bandDetalhe = new rpt::TQRBand(this, this);
    bandDetalhe->SetName("bandDetalhe");
    bandDetalhe->SetBandType(rpt::btSummary);
    bandDetalhe->Height = p.DetalheAltura;

    MontarEntrega();
    MontarParte(QRSubDetail1, 1);
    MontarParte(QRFichaRegistro, 2);
    MontarParte(bandDetalhe, 3);
}

std::string TFormBoleto::Cedente() const { return Modelo == TModeloBoleto::SemRegistro ? "Cedente" : "Beneficiário"; }
std::string TFormBoleto::Sacado() const { return Modelo == TModeloBoleto::SemRegistro ? "Sacado" : "Pagador"; }

rpt::TLabelElement* TFormBoleto::Rotulo(std::string_view Nome) const {
    if (auto* c = Find<rpt::TLabelElement>(Nome)) return c;
    throw rtl::Exception("Controle " + std::string(Nome) + " não existe no formulário " + ClassName());
}

rpt::TMemoElement* TFormBoleto::Memo(std::string_view Nome) const {
    if (auto* c = Find<rpt::TMemoElement>(Nome)) return c;
    throw rtl::Exception("Controle " + std::string(Nome) + " não existe no formulário " + ClassName());
}

rpt::TImageElement* TFormBoleto::Imagem(std::string_view Nome) const {
    if (auto* c = Find<rpt::TImageElement>(Nome)) return c;
    throw rtl::Exception("Controle " + std::string(Nome) + " não existe no formulário " + ClassName());
}

rpt::TLabelElement* TFormBoleto::Texto(rpt::TBand* b, const std::string& nome, const std::string& texto, double x,
                                       double y, double w, double h, int px, bool negrito, vcl::TAlignment al) {
    auto* l = new rpt::TQRLabel(this);
    if (!nome.empty()) l->SetName(nome);
    l->SetBand(b);
    l->SetCaption(texto);
    l->Left = x;
    l->Top = y;
    l->Width = w;
    l->Height = h;
    l->Font = Font;
    l->Font.SetHeight(-px);
    if (negrito) l->Font.Style.Include(vcl::fsBold);
    l->Alignment = al;
    return l;
}

rpt::TShapeElement* TFormBoleto::Quadro(rpt::TBand* b, const std::string& nome, double x, double y, double w, double h,
                                        rpt::TShapeType tipo, rpt::TPenStyle estilo) {
    auto* s = new rpt::TQRShape(this);
    if (!nome.empty()) s->SetName(nome);
    s->SetBand(b);
    s->Left = x;
    s->Top = y;
    s->Width = w;
    s->Height = h;
    s->Shape = tipo;
    s->PenStyle = estilo;
    return s;
}

rpt::TLabelElement* TFormBoleto::Celula(rpt::TBand* b, double x, double y, double w, double h, const std::string& lbl,
                                        const std::string& legenda, const std::string& txt, int px, bool negrito,
                                        vcl::TAlignment al) {
    Quadro(b, "", x, y, w, h);
    Estreita(Texto(b, lbl, legenda, x + 3, y + 1, w - 6, 10, 8));
    if (txt.empty()) return nullptr;
    return Texto(b, txt, "", x + 3, y + h - px - 4, w - 6, px + 3, px, negrito, al);
}

rpt::TImageElement* TFormBoleto::Logo(rpt::TBand* Parte, const std::string& Nome, const std::string& Banco, double Topo) {
    auto* i = new rpt::TQRImage(this);
    i->SetName(Nome);
    i->SetBand(Parte);
    i->Left = 9;
    i->Top = Topo;
    i->Width = 132;
    i->Height = 32;
    i->Stretch = true;
    const auto& png = FiguraLogo(Banco);
    i->Picture.Data = png;
    i->Picture.Width = 132;
    i->Picture.Height = 32;
    // Behind the bank's name text.
    i->SendToBack();
    bancoDoLogo_[i] = Banco;
    return i;
}

void TFormBoleto::SetCodigoBarras(const vcl::TPicture& Figura) {
    codigoBarras_ = Figura;
    Imagem("imgCodigoBarras3")->Picture = Figura;
}

void TFormBoleto::bandDetalheBeforePrint(rtl::TObject*, bool&) { Imagem("imgCodigoBarras3")->Picture = codigoBarras_; }

void TFormBoleto::LigarBandDetalhe() {
    bandDetalhe->BeforePrint = [this](rtl::TObject* sender) {
        bool imprimir = true;
        bandDetalheBeforePrint(sender, imprimir);
    };
}

void TFormBoleto::RestaurarLogo(rpt::TImageElement& Logo) const {
    auto it = bancoDoLogo_.find(&Logo);
    if (it == bancoDoLogo_.end()) return;
    Logo.Picture.Data = FiguraLogo(it->second);
    Logo.Picture.Width = 132;
    Logo.Picture.Height = 32;
}

void TFormBoleto::MontarEntrega() {
    rpt::TBand* b = QRBandComprovanteEntrega;
    const std::string s = "Entrega";
    Texto(b, "txtNomeBancoEntrega", "", 0, 8, 150, 18, 13, true, vcl::taCenter);
    Texto(b, "txtCodigoBancoEntrega", "000-0", 150, 2, 80, 26, 21, true, vcl::taCenter);
    Quadro(b, "", 150, 0, 80, 30);
    Texto(b, "lblComprovanteEntrega", "Comprovante de Entrega", 230, 8, 488, 20, 15, false, vcl::taRightJustify);
    Quadro(b, "", 0, 30, kLargura, 0, rpt::stHorLine);
    auto cel = [&](double x, double y, double w, const std::string& lbl, const std::string& cap, const std::string& txt) {
        Celula(b, x, y, w, 26, lbl, cap, txt, 9);
    };
    cel(0, 30, 300, "lblNomeCedenteEntrega", Cedente(), "txtNomeCedenteEntrega");
    cel(300, 30, 120, "lblAgenciaCodigoCedenteEntrega", "Agência/Código " + Cedente(), "txtAgenciaCodigoCedenteEntrega");
    cel(420, 30, 118, "lblNossoNumeroEntrega", "Nosso Número", "txtNossoNumeroEntrega");
    cel(0, 56, 300, "lblSacadoNomeEntrega", Sacado(), "txtSacadoNomeEntrega");
    cel(300, 56, 120, "lblDataVencimentoEntrega", "Vencimento", "txtDataVencimentoEntrega");
    cel(420, 56, 118, "lblNumeroDocumentoEntrega", "N. do Documento", "txtNumeroDocumentoEntrega");
    cel(0, 82, 100, "lblEspecieMoedaEntrega", "Espécie Moeda", "txtEspecieMoedaEntrega");
    cel(100, 82, 200, "lblValorDocumentoEntrega", "Valor do Documento", "txtValorDocumentoEntrega");
    cel(300, 82, 238, "lblDataProcessamentoEntrega", "Data Processamento", "txtDataProcessamentoEntrega");
    cel(0, 108, kDireita, "lblLocalPagamentoEntrega", "Local de Pagamento", "txtLocalPagamentoEntrega");
    cel(kDireita, 30, kColuna, "lblRecebiBloqueto", "Recebi(emos) o bloqueto", "");
    cel(kDireita, 56, 70, "lblDataRecebimento", "Data", "");
    cel(kDireita + 70, 56, kColuna - 70, "lblAssinatura", "Assinatura", "");
    cel(kDireita, 82, 70, "lblDataEntrega", "Data", "");
    cel(kDireita + 70, 82, kColuna - 70, "lblEntregador", "Entregador", "");
    Quadro(b, "", kDireita, 108, kColuna, 26);
    Quadro(b, "", 0, 134, kLargura, 44);
    Texto(b, "lblMotivosNaoEntrega", "Motivos de não entrega(para uso da empresa entregadora)", 3, 135, 400, 10, 8);
    const char* motivos[9] = {"(  ) Mudou-se",          "(  ) Recusado",   "(  ) Desconhecido",
                              "(  ) Ausente",           "(  ) Não Procurado", "(  ) Endereço insuficiente",
                              "(  ) Não existe n. indicado", "(  ) Falecido",   "(  ) Outros(anotar no verso)"};
    for (int i = 0; i < 9; ++i)
        Texto(b, "lblMotivo" + std::to_string(i + 1), motivos[i], 10 + (i / 3) * 230, 146 + (i % 3) * 10, 220, 10, 8);
    Quadro(b, "QRShapeCorteEntrega", 0, b->Height - 6, kLargura, 2, rpt::stHorLine, rpt::psDot);
    (void)s;
}

void TFormBoleto::MontarParte(rpt::TBand* b, int parte) {
    const std::string s = Sufixo(parte);
    const bool semRegistro = Modelo == TModeloBoleto::SemRegistro, caixa = Modelo == TModeloBoleto::Caixa;
    const bool comCIP = !semRegistro && !caixa;

    // Header: bank box, code box, heading.
    Texto(b, "txtNomeBanco" + s, "", 0, 8, 150, 18, 13, true, vcl::taCenter);
    Texto(b, "txtCodigoBanco" + s, "000-0", 150, 0, 80, 30, 24, true, vcl::taCenter);
    Quadro(b, "", 150, 0, 0, 30, rpt::stVertLine);
    Quadro(b, "", 230, 0, 0, 30, rpt::stVertLine);
    if (parte == 1) {
        Texto(b, "lblReciboPagador", "", 230, 0, 488, 15, 13, false, vcl::taRightJustify);
        // The Caixa form has its digitable line in the middle of the header,
        // the part's caption above it.
        Texto(b, "lblReciboSacado", semRegistro ? "Recibo do Sacado" : "Recibo do Pagador", 230, caixa ? 0 : 12, 488,
              caixa ? 12 : 18, caixa ? 10 : 15, false, vcl::taRightJustify);
        Estreita(Texto(b, "txtLinhaDigitavel", "", 230, 12, 488, 18, 15, false, vcl::taRightJustify));
        if (caixa) Estreita(Texto(b, "txtLinhaDigitavel4", "", 230, 11, 488, 19, 16, false, vcl::taCenter));
        if (semRegistro)
            Texto(b, "lblCNR", "CNR - COBRANÇA NÃO REGISTRADA", 230, 8, 300, 20, 16, false, vcl::taCenter);
    } else if (parte == 2) {
        Texto(b, "lblFichaRegistro2", "Ficha de Registro", 230, 10, 488, 18, 15, false, vcl::taRightJustify);
    } else {
        Estreita(Texto(b, "txtLinhaDigitavel3", "", 230, 8, 488, 20, 16, false, vcl::taCenter));
    }
    Quadro(b, "", 0, 30, kLargura, 0, rpt::stHorLine);

    // Row 1: place of payment and due date.
    Celula(b, 0, 30, kDireita, 28, "lblLocalPagamento" + s,
           caixa ? "Local de Pagamento"
                 : "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)",
           "txtLocalPagamento" + s);
    if (semRegistro) {
        Celula(b, kDireita, 30, 60, 28, "lblParcela" + s, "Parcela", "txtParcela" + s, 12, true);
        Celula(b, kDireita + 60, 30, kColuna - 60, 28, "lblVencimento" + s, "Vencimento", "txtDataVencimento" + s, 12,
               true, vcl::taRightJustify);
    } else {
        Celula(b, kDireita, 30, kColuna, 28, "lblVencimento" + s, "Vencimento", "txtDataVencimento" + s, 12, true,
               vcl::taRightJustify);
    }

    // Row 2: beneficiary with its address.
    Quadro(b, "", 0, 58, kDireita, 30);
    // at the left edge, as "Pagador": the name moved beside it starts at 48
    Estreita(Texto(b, "lblNomeCedente" + s, Cedente(), 3, 61, 80, 10, 8));
    Texto(b, "txtNomeCedente" + s, "", 8, 71, 525, 13, 11);
    Texto(b, "txtEnderecoCedente" + s, "", 48, 74, 485, 10, 7);
    Celula(b, kDireita, 58, kColuna, 30, "lblAgenciaCodigoCedente" + s, "Agência/Código " + Cedente(),
           "txtAgenciaCodigoCedente" + s, 11, false, vcl::taRightJustify);

    // Row 3.
    Celula(b, 0, 88, 100, 24, "lblDataDocumento" + s, semRegistro ? "Data de Emissão" : "Data do Documento",
           "txtDataDocumento" + s);
    Celula(b, 100, 88, 140, 24, "lblNumeroDocumento" + s, "Número do Documento", "txtNumeroDocumento" + s);
    Celula(b, 240, 88, 80, 24, "lblEspecieDocumento" + s, "Espécie Doc.", "txtEspecieDocumento" + s);
    Celula(b, 320, 88, 60, 24, "lblAceite" + s, "Aceite", "txtAceite" + s);
    Celula(b, 380, 88, 158, 24, "lblDataProcessamento" + s, "Data do Processamento", "txtDataProcessamento" + s);
    Celula(b, kDireita, 88, kColuna, 24, "lblNossoNumero" + s, "Nosso Número", "txtNossoNumero" + s, 11, false,
           vcl::taRightJustify);

    // Row 4.
    const double uso = comCIP ? 90 : 140;
    Celula(b, 0, 112, uso, 24, "lblUsoBanco" + s, semRegistro ? "Para Uso do Banco" : "Uso do Banco", "txtUsoBanco" + s);
    if (comCIP) Celula(b, 90, 112, 50, 24, "lblCIP" + s, "CIP", "txtCIP" + s);
    Celula(b, 140, 112, 70, 24, "lblCarteira" + s, "Carteira", "txtCarteira" + s);
    Celula(b, 210, 112, 70, 24, "lblEspecieMoeda" + s, caixa ? "Espécie Moeda" : "Espécie", "txtEspecieMoeda" + s);
    Celula(b, 280, 112, 120, 24, "lblQuantidadeMoeda" + s, caixa ? "Quantidade Moeda " : "Quantidade",
           "txtQuantidadeMoeda" + s);
    Celula(b, 400, 112, 138, 24, "lblValorMoeda" + s, caixa ? "xValor" : "Valor", "txtValorMoeda" + s);
    Celula(b, kDireita, 112, kColuna, 24, "lblValorDocumento" + s, "(=) Valor do Documento", "txtValorDocumento" + s, 12,
           true, vcl::taRightJustify);

    // Row 5: instructions (and the PIX QR code) beside the value column.
    Quadro(b, "", 0, 136, kDireita, 110);
    Texto(b, "lblInstrucoes" + s,
          "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)", 3, 137,
          530, 10, 8);
    auto* memo = new rpt::TQRMemo(this);
    memo->SetName("txtInstrucoes" + s);
    memo->SetBand(b);
    memo->Left = 3;
    memo->Top = 148;
    memo->Width = 502;
    memo->Height = 96;
    memo->Stretch = false;
    memo->WordWrap = true;
    memo->Font = Font;
    memo->Font.SetHeight(-9);
    if (Modelo == TModeloBoleto::Geral) {
        auto* qr = new rpt::TQRImage(this);
        qr->SetName("ImgQRCode" + s);
        qr->SetBand(b);
        qr->Left = 410;
        qr->Top = 146;
        qr->Width = 123;
        qr->Height = 97;
        qr->Stretch = true;
        qr->Visible = false;
    }
    if (Modelo == TModeloBoleto::Banestes)
        Texto(b, "txtChaveASBACE" + std::to_string(parte), "", 3, 233, 504, 11, 8, true);
    const char* valores[5][3] = {
        {"lblDescontoAbatimento", caixa ? "(-) Desconto" : "(-) Desconto/Abatimento", "txtValorDescontoAbatimento"},
        {"lblOutrasDeducoes", caixa ? "(-) Outras Deduções/Abatimentos" : "(-) Outras Deduções",
         "txtValorDescontoAbatimentoB"},
        {"lblMoraMulta", caixa ? "(+) Mora/Multa/Juros" : "(+) Mora/Multa", "txtValorMoraMulta"},
        {"lblOutrosAcrescimos", "(+) Outros Acréscimos", "txtValorMoraMultaB"},
        {"lblValorCobrado", "(=) Valor Cobrado", "txtValorCobrado"}};
    for (int i = 0; i < 5; ++i)
        Celula(b, kDireita, 136 + 22 * i, kColuna, 22, valores[i][0] + s, valores[i][1], valores[i][2] + s, 11, false,
               vcl::taRightJustify);

    // Row 6: payer.
    Quadro(b, "", 0, 246, kDireita, 46);
    Estreita(Texto(b, "lblSacado" + s, Sacado(), 3, 247, 45, 10, 8));
    Texto(b, "txtSacadoNome" + s, "", 50, 247, 483, 13, 11);
    Texto(b, "txtSacadoRuaNumeroComplemento" + s, "", 50, 261, 483, 13, 11);
    Texto(b, "txtSacadoCEPBairroCidadeEstado" + s, "", 50, 275, 483, 13, 11);
    Celula(b, kDireita, 246, kColuna, 23, "lblSacadoCPFCGC" + s, "CPF/CNPJ do " + Sacado(), "txtSacadoCPFCGC" + s, 11,
           false, vcl::taRightJustify);
    Celula(b, kDireita, 269, kColuna, 23, "lblCodigoBaixa" + s, "Código de Baixa", "txtCodigoBaixa" + s, 11, false,
           vcl::taRightJustify);

    // Row 7: guarantor and mechanical authentication.
    if (parte != 2) {
        Texto(b, "lblSacadoAvalista" + s, semRegistro ? "NOME DO SACADOR AVALISTA " : "Sacador / Avalista ", 3, 295,
              100, 10, 8);
        Texto(b, "txtSacadoAvalistaNome" + s, "", 105, 293, 280, 13, 11);
        Texto(b, "txtSacadoAvalistaCPFCGC" + s, "", 390, 295, 148, 11, 8, true);
    }
    Texto(b, "lblAutenticacao" + s, parte == 3 ? "Autenticação mecânica - Ficha de Compensação" : "Autenticação mecânica",
          kDireita - 80, 295, kColuna + 80, 10, 8, false, vcl::taRightJustify);

    if (parte == 1) {
        Texto(b, "lblCheque1", "Recebimento através do cheque núm.                             do banco", 3, 312, 530, 11, 9);
        Texto(b, "lblCheque2", "Esta quitação só terá validade após o pagamento do cheque pelo", 3, 323, 530, 11, 9);
        Texto(b, "lblCheque3", semRegistro ? "banco sacado." : "banco pagador.", 3, 334, 530, 11, 9);
        if (semRegistro) {
            Texto(b, "txtCedenteRuaNumeroComplementoBairro", "", 260, 312, 455, 13, 11);
            Texto(b, "txtCedenteCEPEstado", "", 260, 326, 455, 13, 11);
        }
    }
    if (parte == 3) {
        auto* barras = new rpt::TQRImage(this);
        barras->SetName("imgCodigoBarras3");
        barras->SetBand(b);
        barras->Left = 0;
        barras->Top = 316;
        barras->Width = 415;
        barras->Height = 49;
        barras->Stretch = true;
    } else {
        Quadro(b, parte == 1 ? "QRShapeCorte" : "QRShapeCorte2", 0, b->Height - 6, kLargura, 2, rpt::stHorLine,
               rpt::psDot);
    }
}

}  // namespace slips_detail
