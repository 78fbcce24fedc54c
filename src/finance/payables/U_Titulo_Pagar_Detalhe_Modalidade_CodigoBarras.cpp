// The modality form's code entry: a slip's bar code or digitable line
// checked and handed to the configured slip fields; a bill's or tax's
// collection bar code or its four blocks checked, turned into each other and
// read for its value and due date; the default bar-code type of a bank.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/detail/Consultas.h"
#include "finance/payables/detail/ModalidadeLinhas.h"
#include "foundation/U_Geral.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCGrids.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace payables_detail;
using F = TF_Titulo_Pagar_Detalhe_Modalidade;

const F::LinhaTributo F::kLinhasTributo[] = {
    {237, &F::TabBradescoCNAB240, &F::edtCodBarraBradescoCtaTriComCodigoBarra, "edtCodBarraBradescoCtaTriComCodigoBarra",
     {&F::edtLinDig1BradescoCtaTriComCodigoBarra, &F::edtLinDig2BradescoCtaTriComCodigoBarra,
      &F::edtLinDig3BradescoCtaTriComCodigoBarra, &F::edtLinDig4BradescoCtaTriComCodigoBarra},
     {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
      "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
     &F::rgTipoLayoutBradescoCtaTriComCodigoBarra, "rgTipoLayoutBradescoCtaTriComCodigoBarra",
     &F::edtDataVencimentoCtaTriComCodigoBarra, "edtDataVencimentoCtaTriComCodigoBarra", &F::edtValorCtaTriComCodigoBarra,
     "edtValorCtaTriComCodigoBarra", &F::SpeedButton27, "SpeedButton27", &F::SpeedButton13, "SpeedButton13", false, false,
     "edtDataPagamentoCtaTriComCodigoBarra"},
    {33, &F::TabSantander, &F::edtCodBarraSantanderCtaTriComCodigoBarra, "edtCodBarraSantanderCtaTriComCodigoBarra",
     {&F::edtLinDig1SantanderCtaTriComCodigoBarra, &F::edtLinDig2SantanderCtaTriComCodigoBarra,
      &F::edtLinDig3SantanderCtaTriComCodigoBarra, &F::edtLinDig4SantanderCtaTriComCodigoBarra},
     {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
      "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
     &F::rgTipoLayoutSantanderCtaTriComCodigoBarra, "rgTipoLayoutSantanderCtaTriComCodigoBarra",
     &F::edtDataVencimentoSantanderCtaTriComCodigoBarra, "edtDataVencimentoSantanderCtaTriComCodigoBarra",
     &F::edtValorSantanderCtaTriComCodigoBarra, "edtValorSantanderCtaTriComCodigoBarra", &F::SpeedButton24, "SpeedButton24",
     &F::SpeedButton28, "SpeedButton28", false, true, nullptr},
    {41, &F::tabBanrisul, &F::EdtCodBarraBanrisulCtaTriComCodigoBarra, "EdtCodBarraBanrisulCtaTriComCodigoBarra",
     {&F::EdtLinDig1BanrisulCtaTriComCodigoBarra, &F::edtLinDig2BanrisulCtaTriComCodigoBarra,
      &F::edtLinDig3BanrisulCtaTriComCodigoBarra, &F::edtLinDig4BanrisulCtaTriComCodigoBarra},
     {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
      "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
     &F::RdGTipoLayoutTributosBanrisul, "RdGTipoLayoutTributosBanrisul", &F::edtDataVencimentoBanrisulCtaTriComCodigoBarra,
     "edtDataVencimentoBanrisulCtaTriComCodigoBarra", &F::edtValorBanrisulCtaTriComCodigoBarra,
     "edtValorBanrisulCtaTriComCodigoBarra", &F::SpeedButton39, "SpeedButton39", &F::btnBanrisulCodBrrasLimpaLinhaDigitavel,
     "btnBanrisulCodBrrasLimpaLinhaDigitavel", true, false, "edtDataPagamentoBanrisulCtaTriComCodigoBarra"},
    {637, &F::tabSofisa, &F::EdtCodBarraSofisaCtaTriComCodigoBarra, "EdtCodBarraSofisaCtaTriComCodigoBarra",
     {&F::EdtLinDig1SofisaCtaTriComCodigoBarra, &F::EdtLinDig2SofisaCtaTriComCodigoBarra,
      &F::EdtLinDig3SofisaCtaTriComCodigoBarra, &F::EdtLinDig4SofisaCtaTriComCodigoBarra},
     {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra", "EdtLinDig3SofisaCtaTriComCodigoBarra",
      "EdtLinDig4SofisaCtaTriComCodigoBarra"},
     &F::RdGTipoLayoutTributosSofisa, "RdGTipoLayoutTributosSofisa", &F::EdtDataVencimentoSofisaCtaTriComCodigoBarra,
     "EdtDataVencimentoSofisaCtaTriComCodigoBarra", &F::edtValorSofisaCtaTriComCodigoBarra,
     "edtValorSofisaCtaTriComCodigoBarra", &F::btnCodBarraSofisaCtaTriComCodigoBarra, "btnCodBarraSofisaCtaTriComCodigoBarra",
     &F::btnSofisaCodBrrasLimpaLinhaDigitavel, "btnSofisaCodBrrasLimpaLinhaDigitavel", true, false, "EdtDataPagamentoSofisaCtaTriComCodigoBarra"},
    {748, &F::TabSicredi, &F::EdtCodBarraSicrediCtaTriComCodigoBarra, "EdtCodBarraSicrediCtaTriComCodigoBarra",
     {&F::EdtLinDig1SicrediCtaTriComCodigoBarra, &F::EdtLinDig2SicrediCtaTriComCodigoBarra,
      &F::EdtLinDig3SicrediCtaTriComCodigoBarra, &F::EdtLinDig4SicrediCtaTriComCodigoBarra},
     {"EdtLinDig1SicrediCtaTriComCodigoBarra", "EdtLinDig2SicrediCtaTriComCodigoBarra",
      "EdtLinDig3SicrediCtaTriComCodigoBarra", "EdtLinDig4SicrediCtaTriComCodigoBarra"},
     &F::RdGTipoLayoutTributosSicredi, "RdGTipoLayoutTributosSicredi", &F::EdtDataVencimentoSicrediCtaTriComCodigoBarra,
     "EdtDataVencimentoSicrediCtaTriComCodigoBarra", &F::edtValorSicrediCtaTriComCodigoBarra,
     "edtValorSicrediCtaTriComCodigoBarra", &F::Spb_CodBarraSicrediCtaTriComCodigoBarra,
     "Spb_CodBarraSicrediCtaTriComCodigoBarra", &F::Spb_SicrediCodBrrasLimpaLinhaDigitavel,
     "Spb_SicrediCodBrrasLimpaLinhaDigitavel", false, false, "EdtDataPagamentoSicrediCtaTriComCodigoBarra"},
    {756, &F::TbSSicoob, &F::EdtCodBarraSicoobCtaTriComCodigoBarra, "EdtCodBarraSicoobCtaTriComCodigoBarra",
     {&F::EdtLinDig1SicoobCtaTriComCodigoBarra, &F::EdtLinDig2SicoobCtaTriComCodigoBarra,
      &F::EdtLinDig3SicoobCtaTriComCodigoBarra, &F::EdtLinDig4SicoobCtaTriComCodigoBarra},
     {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra", "EdtLinDig3SicoobCtaTriComCodigoBarra",
      "EdtLinDig4SicoobCtaTriComCodigoBarra"},
     &F::RdGTipoLayoutTributosSicoob, "RdGTipoLayoutTributosSicoob", &F::EdtDataVencimentoSicoobCtaTriComCodigoBarra,
     "EdtDataVencimentoSicoobCtaTriComCodigoBarra", &F::edtValorSicoobCtaTriComCodigoBarra,
     "edtValorSicoobCtaTriComCodigoBarra", &F::SpeedButton30, "SpeedButton30", &F::SpeedButton32, "SpeedButton32", false,
     false, "EdtDataPagamentoSicoobCtaTriComCodigoBarra"},
};

namespace {

bool SoDigitos(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A line copied from a printed slip carries blanks and dots between its
// groups.
std::string SemSeparadores(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != ' ' && c != '.') r += c;
    return r;
}

// The error dialog, the focus back to the control and the silent stop.
[[noreturn]] void Recusa(const std::string& texto, vcl::TWinControl* foco, vcl::TMsgDlgType tipo = vcl::mtError) {
    vcl::MessageDlg(texto, tipo, {vcl::mbOK});
    Foca(foco);
    rtl::Abort();
}

int Modulo(const std::string& codigo) { return codigo.size() >= 3 && (codigo[2] == '6' || codigo[2] == '7') ? 10 : 11; }

// Position 3 of a collection code (first digit 8) 7 or 9: positions 5-15
// hold a reference (an index or a quantity), not the amount charged in reais.
bool ValorDeReferencia(const std::string& codigo) {
    return codigo.size() == 44 && codigo[0] == '8' && (codigo[2] == '7' || codigo[2] == '9');
}

std::string ComDigito(const std::string& bloco, int modulo) {
    return bloco + std::to_string(U_Geral::CalculaDigitoModulo(bloco, modulo));
}

// A bill's or tax's collection bar code: its general digit, in position 4,
// over the other 43.
bool DigitoGeralArrecadacaoConfere(const std::string& codigo) {
    return U_Geral::CalculaDigitoModulo(codigo.substr(0, 3) + codigo.substr(4), Modulo(codigo)) == codigo[3] - '0';
}

// A block of a collection line: eleven digits of the bar code and their own.
bool BlocoArrecadacaoConfere(const std::string& bloco, int modulo) {
    return bloco.size() == 12 && SoDigitos(bloco) && U_Geral::CalculaDigitoModulo(bloco.substr(0, 11), modulo) == bloco[11] - '0';
}

// The bar code of a 48-digit collection line: its blocks without their digits.
std::string LinhaArrecadacaoParaCodigoBarra(const std::string& linha) {
    std::string codigo;
    for (size_t i = 0; i < linha.size(); i += 12) codigo += linha.substr(i, 11);
    return codigo;
}

// The blocks' digits leave the general digit to the bar code they carry.
bool LinhaArrecadacaoConfere(const std::string& linha) {
    if (linha.size() != 48) return false;
    for (size_t i = 0; i < linha.size(); i += 12)
        if (!BlocoArrecadacaoConfere(linha.substr(i, 12), Modulo(linha))) return false;
    return DigitoGeralArrecadacaoConfere(LinhaArrecadacaoParaCodigoBarra(linha));
}

// On the slip pages' forms of bills and taxes a code starting with "8" is
// a collection code; any other is a slip's.
bool CodigoArrecadacao(const char* formas, const std::string& forma, const std::string& codigo) {
    return formas && FormaNaLista(forma, formas, false) && !codigo.empty() && codigo[0] == '8';
}

}  // namespace

// ---- the screen's boxes --------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaCodigosBarras() {
    using namespace vcl;
    db::TDataSource* ds = DBEdit2->DataSource();
    auto liga = [&](TFieldBinding* e, const char* campo) {
        e->SetDataField(campo);
        e->SetDataSource(ds);
    };
    for (const LinhaTributo& l : kLinhasTributo) {
        TWinControl* pai = this->*l.pagina;
        const int y = 380;
        TRadioGroup*& leiaute = this->*l.leiaute;
        if (!leiaute) {
            leiaute = Make<TRadioGroup>(this, pai, l.nomeLeiaute).Bounds(4, y, 260, 40);
            leiaute->SetCaption(" Tipo Lay-Out ");
            leiaute->Items.SetText("Código de Barra\nLinha Digitável");
            leiaute->Columns = 2;
            leiaute->SetItemIndex(0);
        }
        TDBEdit* codigo = Make<TDBEdit>(this, pai, l.nomeCodigo).Bounds(270, y, 360, 21).TabStop(true);
        this->*l.codigo = codigo;
        liga(codigo, "CODIGO_BARRA_BOLETO");
        codigo->MaxLength = 44;
        const LinhaTributo* p = &l;
        codigo->OnExit = [this, p](rtl::TObject*) { SaidaCodigoTributo(*p); };
        for (int i = 0; i < 4; ++i) {
            TDBEdit* b = Make<TDBEdit>(this, pai, l.nomesBlocos[i]).Bounds(270 + i * 100, y + 24, 96, 21).TabStop(true);
            this->*l.blocos[i] = b;
            liga(b, ("LINHA_DIGITAVEL_BLOCO" + std::to_string(i + 1)).c_str());
            b->MaxLength = 12;
            b->OnExit = [this, p, b](rtl::TObject*) { SaidaBlocoTributo(*p, b); };
        }
        TDBDateEdit* vencimento = Make<TDBDateEdit>(this, pai, l.nomeVencimento).Bounds(270, y + 48, 100, 21);
        this->*l.vencimento = vencimento;
        liga(vencimento, "DATA_VENCIMENTO_BOLETO");
        TDBEdit* valor = Make<TDBEdit>(this, pai, l.nomeValor).Bounds(376, y + 48, 100, 21);
        this->*l.valor = valor;
        liga(valor, "VALOR");
        if (l.nomePagamento) {
            Make<TLabel>(this, pai, std::string("lbl_") + l.nomePagamento).Caption("Data Pagamento").Pos(482, y + 51);
            liga(Make<TDBDateEdit>(this, pai, l.nomePagamento).Bounds(572, y + 48, 100, 21).TabStop(true).Get(),
                 "DATA_PAGAMENTO_BOLETO");
        }
        TSpeedButton* limpaCodigo = Make<TSpeedButton>(this, pai, l.nomeLimpaCodigo).Bounds(634, y, 22, 21).Hint("Limpar");
        this->*l.limpaCodigo = limpaCodigo;
        limpaCodigo->OnClick = [this, codigo](rtl::TObject*) {
            codigo->SetText("");
            Foca(codigo);
            if (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert)
                MainTable->FieldByName("CODIGO_BARRA_BOLETO").Clear();
        };
        TSpeedButton* limpaBlocos = Make<TSpeedButton>(this, pai, l.nomeLimpaBlocos).Bounds(672, y + 24, 22, 21).Hint("Limpar");
        this->*l.limpaBlocos = limpaBlocos;
        limpaBlocos->OnClick = [this, p](rtl::TObject*) {
            for (auto b : p->blocos) (this->*b)->SetText("");
            if (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert)
                MainTable->FieldByName("LINHA_DIGITAVEL_BOLETO").Clear();
        };
    }
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    rgTipoLayoutBradescoCtaTriComCodigoBarra->OnClick = rtl::Bind(this, &Self::rgTipoLayoutBradescoCtaTriComCodigoBarraClick);
    rgTipoLayoutSantanderCtaTriComCodigoBarra->OnClick = rtl::Bind(this, &Self::rgTipoLayoutSantanderCtaTriComCodigoBarraClick);
    if (!lb_Linha_Barra)
        lb_Linha_Barra = Make<TLabel>(this, TabBradesco, "lb_Linha_Barra").Bounds(270, rg_Linha_Barra->Top - 2, 200, 14);
    lb_Linha_Barra->SetCaption("Código de Barra");
    rg_Linha_Barra->OnClick = rtl::Bind(this, &Self::rg_Linha_BarraClick);
    dbeCampoBoletoBB->OnExit = rtl::Bind(this, &Self::dbeCampoBoletoBBExit);
    dbeCampoBoletoHSBC->OnExit = rtl::Bind(this, &Self::dbeCampoBoletoHSBCExit);
    dbeCampoBoletoReal->OnExit = rtl::Bind(this, &Self::dbeCampoBoletoRealExit);
    dbeCampoBoletoUnb->OnExit = rtl::Bind(this, &Self::dbeCampoBoletoUnbExit);
    dbeCampoBoletouCtb->OnExit = rtl::Bind(this, &Self::dbeCampoBoletouCtbExit);
    dbeCampoBoletoItau->OnExit = rtl::Bind(this, &Self::dbeCampoBoletoItauExit);
    dbeCampoBoletoSantander->OnExit = rtl::Bind(this, &Self::dbeCampoBoletoSantanderExit);
    // The newer banks' slip-field boxes, and Safra's grid itself, share the
    // old Bradesco box's write-back.
    for (vcl::TWinControl* c : std::initializer_list<vcl::TWinControl*>{dbeCampoBoletoBrd, dbeCampoBoletoBanrisul,
                                                                         dbeCampoBoletoSafra, dbeCampoBoletoSofisa,
                                                                         dbeCampoBoletoSicredi, grdCampoBoletoSafra})
        c->OnExit = rtl::Bind(this, &Self::dbeCampoBoletoBrdExit);
}

// ---- slips ----------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodigoBoleto(const LinhaBoleto& Linha) {
    db::TQuery& m = *MainTable;
    vcl::TEdit* caixa = this->*Linha.codigo;
    const std::string texto = SemSeparadores(caixa->Text());
    if (texto != caixa->Text()) caixa->SetText(texto);
    // 1: the pages that ask for the slip's bank first.
    if (Linha.contidaEmFormas && rtl::Trim((this->*Linha.banco)->Text()).empty() && !rtl::Trim(texto).empty()) {
        AvisaSemBanco();
        Foca(this->*Linha.banco);
        rtl::Abort();
    }
    const bool linhaDigitavel = (this->*Linha.leiaute)->ItemIndex() == 1;
    const std::string forma = rtl::Trim(m.FieldByName("MODALIDADE_PAGAMENTO").AsString());
    // 2, 3: a code of another kind's length, or with other characters, is
    // refused by its count.
    if (FormaNaLista(forma, Linha.formas, Linha.contidaEmFormas) && !texto.empty()) {
        const bool arrecadacao = CodigoArrecadacao(Linha.formasArrecadacao, forma, texto);
        if (linhaDigitavel) {
            if (texto.size() != (arrecadacao ? 48u : 47u) || !SoDigitos(texto))
                Recusa("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!", caixa);
            // The field digits leave the due factor and value to the general
            // digit, which only the bar code rebuilt from the line carries.
            const bool confere =
                arrecadacao ? LinhaArrecadacaoConfere(texto)
                            : U_Geral::ValidaLinhaDigitavel(texto) && U_Geral::ValidaCodigoBarras(LinhaDigitavelParaCodigoBarra(texto));
            if (!confere) Recusa("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!", caixa);
        } else {
            if (texto.size() != 44 || !SoDigitos(texto))
                Recusa("Atenção! Quantidade de dígitos do Código de Barra Incorreta!", caixa);
            if (!(arrecadacao ? DigitoGeralArrecadacaoConfere(texto) : U_Geral::ValidaCodigoBarras(texto)))
                Recusa("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!", caixa);
        }
        if (Linha.santander)
            Escreve(m, "CODIGO_BARRA_BOLETO", rtl::Variant(linhaDigitavel ? LinhaDigitavelParaCodigoBarra(texto) : texto));
    }
    // 4
    if (linhaDigitavel) {
        vcl::Word enter = vcl::VK_RETURN;
        TeclaCodigoBoleto(Linha, enter);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TeclaCodigoBoleto(const LinhaBoleto& Linha, vcl::Word& Key) {
    if (Key != vcl::VK_RETURN) return;
    vcl::TEdit* caixa = this->*Linha.codigo;
    const std::string texto = SemSeparadores(caixa->Text());
    if (texto != caixa->Text()) caixa->SetText(texto);
    // A collection line reaches the slip fields as its bar code, cut by the
    // bar-code layout as a scanned one would be: the line layout's positions
    // are those of a slip's 47-digit line.
    vcl::TRadioGroup* leiaute = this->*Linha.leiaute;
    const std::string forma = rtl::Trim(MainTable->FieldByName("MODALIDADE_PAGAMENTO").AsString());
    if (leiaute->ItemIndex() == 1 && texto.size() == 48 && SoDigitos(texto) &&
        CodigoArrecadacao(Linha.formasArrecadacao, forma, texto)) {
        caixa->SetText(LinhaArrecadacaoParaCodigoBarra(texto));
        leiaute->SetItemIndex(0);
    }
    const std::string teste = Linha.citibank ? rtl::Trim(caixa->Text()) : caixa->Text();
    if (!teste.empty() && teste != "!") SetarCodBarraBoleto();
}

std::string TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelParaCodigoBarra(const std::string& LinhaDigitavel) {
    // Bank and currency, general digit, due factor and value, then the free
    // field without the three group digits.
    auto pedaco = [&](size_t inicio, size_t tamanho) {
        return inicio - 1 < LinhaDigitavel.size() ? LinhaDigitavel.substr(inicio - 1, tamanho) : std::string();
    };
    return pedaco(1, 3) + pedaco(4, 1) + pedaco(33, 1) + pedaco(34, 14) + pedaco(5, 5) + pedaco(11, 10) + pedaco(22, 10);
}

int TF_Titulo_Pagar_Detalhe_Modalidade::RetornaTipoCodBarPadrao(const rtl::Variant& CodigoBanco) {
    const rtl::Variant tipo = Valor({"SELECT ID_TIPO_CODBAR FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :banco",
                                     " AND CODIGO_BARRA_PADRAO = 1"},
                                    {{"banco", rtl::Variant(Num(CodigoBanco))}});
    return static_cast<int>(Num(tipo));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rg_Linha_BarraClick(rtl::TObject*) {
    lb_Linha_Barra->SetCaption(rg_Linha_Barra->ItemIndex() == 1 ? "Linha Digitável" : "Código de Barra");
    if (MainTable->FieldByName("codigo_banco_fornecedor").IsNull())
        MontaGridCamposBoleto();
    else
        edBancoExit(edBanco);
}

// ---- bills and taxes ------------------------------------------------------------------------------------

double TF_Titulo_Pagar_Detalhe_Modalidade::EmissaoTitulo() const {
    // The day only: a return's title is emitted with the server's time, and
    // a code due that same day is not earlier than it.
    db::TQuery* t = F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : nullptr;
    return t && t->Active() ? double(rtl::DateOf(t->FieldByName("DATA_EMISSAO").AsDateTime())) : 0;
}

double TF_Titulo_Pagar_Detalhe_Modalidade::VencimentoCodBar(const std::string& CodigoBarra) const {
    // Segment 6 keeps its free field four positions further on.
    const size_t inicio = CodigoBarra.size() > 1 && CodigoBarra[1] == '6' ? 23 : 19;
    if (CodigoBarra.size() < inicio + 8) return 0;
    const std::string d = CodigoBarra.substr(inicio, 8);
    if (!SoDigitos(d)) return 0;
    rtl::TDateTime data = 0;
    if (!rtl::TryEncodeDate(std::stoi(d.substr(0, 4)), std::stoi(d.substr(4, 2)), std::stoi(d.substr(6, 2)), data)) return 0;
    return double(data) < EmissaoTitulo() ? 0 : double(data);
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::CodBarPossuiVencimento(const std::string& CodigoBarras) {
    return CodigoBarras.size() == 44 && VencimentoCodBar(CodigoBarras) > 0;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DecodificaCodBarFEBRABAN(const std::string& CodigoBarra, TCodBarFEBRABAN& Dados) {
    // A shorter code, or one with other characters, is refused by its
    // count rather than read as zeros.
    if (CodigoBarra.size() != 44 || !SoDigitos(CodigoBarra)) {
        vcl::MessageDlg("Atenção! Quantidade de dígitos do Código de Barra Incorreta!", vcl::mtError, {vcl::mbOK});
        rtl::Abort();
    }
    Dados.codigoBarra = CodigoBarra;
    Dados.Valor = rtl::StrToFloat(CodigoBarra.substr(4, 11)) / 100;
    Dados.DataVencimento = VencimentoCodBar(CodigoBarra);
    const int modulo = Modulo(CodigoBarra);
    if (!DigitoGeralArrecadacaoConfere(CodigoBarra)) {
        vcl::MessageDlg("Atenção! Dígito Verificador não confere!", vcl::mtError, {vcl::mbOK});
        rtl::Abort();
    }
    Dados.linhaDigitavelBloco1 = ComDigito(CodigoBarra.substr(0, 11), modulo);
    Dados.linhaDigitavelBloco2 = ComDigito(CodigoBarra.substr(11, 11), modulo);
    Dados.linhaDigitavelBloco3 = ComDigito(CodigoBarra.substr(22, 11), modulo);
    Dados.linhaDigitavelBloco4 = ComDigito(CodigoBarra.substr(33, 11), modulo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodigoTributo(const LinhaTributo& Linha) {
    db::TQuery& m = *MainTable;
    vcl::TDBEdit* caixa = this->*Linha.codigo;
    const std::string codigo = caixa->Text();
    if (codigo.empty()) return;
    TCodBarFEBRABAN dados;
    try {
        DecodificaCodBarFEBRABAN(codigo, dados);
    } catch (const rtl::EAbort&) {
        Foca(caixa);
        throw;
    }
    if (m.State() == db::dsBrowse) m.Edit();
    if (m.FieldByName("CODIGO_BARRA_BOLETO").AsString() != codigo) m.FieldByName("CODIGO_BARRA_BOLETO").SetAsString(codigo);
    if (dados.DataVencimento > 0) m.FieldByName("DATA_VENCIMENTO_BOLETO").SetAsFloat(dados.DataVencimento);
    const std::string blocos[] = {dados.linhaDigitavelBloco1, dados.linhaDigitavelBloco2, dados.linhaDigitavelBloco3,
                                  dados.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i) m.FieldByName("LINHA_DIGITAVEL_BLOCO" + std::to_string(i + 1)).SetAsString(blocos[i]);
    m.FieldByName("LINHA_DIGITAVEL_BOLETO").SetAsString(blocos[0] + blocos[1] + blocos[2] + blocos[3]);
    // A reference is no amount: the value stays, for the clerk to type.
    const bool referencia = ValorDeReferencia(codigo);
    if (!referencia) {
        m.FieldByName("VALOR").SetAsFloat(dados.Valor);
        if (Linha.santander) m.FieldByName("VALOR_DOCUMENTO").SetAsFloat(dados.Valor);
    }
    (this->*Linha.vencimento)->ReadOnly = dados.DataVencimento > 0;
    (this->*Linha.valor)->ReadOnly = !referencia;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBlocoTributo(const LinhaTributo& Linha, vcl::TDBEdit* Bloco) {
    db::TQuery& m = *MainTable;
    if ((this->*Linha.leiaute)->ItemIndex() != 1 || Bloco->Text().empty()) return;
    const std::string bloco = Bloco->Text();
    vcl::TDBEdit* primeiro = this->*Linha.blocos[0];
    if (bloco.size() != 12)
        Recusa("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.", Bloco, vcl::mtWarning);
    const std::string bloco1 = primeiro->Text();
    if (bloco1.size() < 12)
        Recusa("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.",
               Linha.focoNoCodigo ? static_cast<vcl::TWinControl*>(this->*Linha.codigo) : Bloco, vcl::mtWarning);
    if (!BlocoArrecadacaoConfere(bloco, Modulo(bloco1)))
        Recusa("Atenção! Dígito Verificardo não confere!", Linha.focoNoCodigo ? primeiro : Bloco);
    std::string linha;
    for (auto b : Linha.blocos) linha += (this->*b)->Text();
    if (linha.size() != 48) return;
    const std::string codigo = LinhaArrecadacaoParaCodigoBarra(linha);
    if (m.State() == db::dsBrowse) m.Edit();
    m.FieldByName("CODIGO_BARRA_BOLETO").SetAsString(codigo);
    (this->*Linha.codigo)->SetText(codigo);
    SaidaCodigoTributo(Linha);
}

const TF_Titulo_Pagar_Detalhe_Modalidade::LinhaTributo* TF_Titulo_Pagar_Detalhe_Modalidade::TributoDoBanco() const {
    return TributoDoBanco(static_cast<int>(Num(MainTable->FieldByName("CODIGO_BANCO_MODALIDADE").Value())));
}

const TF_Titulo_Pagar_Detalhe_Modalidade::LinhaTributo* TF_Titulo_Pagar_Detalhe_Modalidade::TributoDoBanco(int Banco) {
    for (const LinhaTributo& l : kLinhasTributo)
        if (l.bancoPagador == Banco) return &l;
    return nullptr;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::HabilitaLayoutCodBarTributo(const std::string& Tipo) {
    const LinhaTributo* l = TributoDoBanco();
    if (!l) return;
    const bool codigo = Tipo == "B";
    (this->*l->codigo)->ReadOnly = !codigo;
    for (auto b : l->blocos) (this->*b)->ReadOnly = codigo;
    const std::string codigoBarra = MainTable->FieldByName("CODIGO_BARRA_BOLETO").AsString();
    (this->*l->vencimento)->ReadOnly = CodBarPossuiVencimento(codigoBarra);
    (this->*l->valor)->ReadOnly = !ValorDeReferencia(codigoBarra);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rgTipoLayoutBradescoCtaTriComCodigoBarraClick(rtl::TObject*) {
    HabilitaLayoutCodBarTributo(rgTipoLayoutBradescoCtaTriComCodigoBarra->ItemIndex() == 0 ? "B" : "L");
}
void TF_Titulo_Pagar_Detalhe_Modalidade::rgTipoLayoutSantanderCtaTriComCodigoBarraClick(rtl::TObject*) {
    HabilitaLayoutCodBarTributo(rgTipoLayoutSantanderCtaTriComCodigoBarra->ItemIndex() == 0 ? "B" : "L");
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarraBradescoCtaTriComCodigoBarraExit(rtl::TObject*) {
    SaidaCodigoTributo(kLinhasTributo[0]);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtLinDig1BradescoCtaTriComCodigoBarraExit(rtl::TObject* Sender) {
    if (auto* b = dynamic_cast<vcl::TDBEdit*>(Sender)) SaidaBlocoTributo(kLinhasTributo[0], b);
}

// The slip boxes' own handlers, one row each.
void TF_Titulo_Pagar_Detalhe_Modalidade::ed_Codigo_BarraExit(rtl::TObject*) { SaidaCodigoBoleto(kLinhasBoleto[0]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ed_Codigo_BarraKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    TeclaCodigoBoleto(kLinhasBoleto[0], Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarHSBCExit(rtl::TObject*) { SaidaCodigoBoleto(kLinhasBoleto[1]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarHSBCKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    TeclaCodigoBoleto(kLinhasBoleto[1], Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarBBExit(rtl::TObject*) { SaidaCodigoBoleto(kLinhasBoleto[2]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarBBKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    TeclaCodigoBoleto(kLinhasBoleto[2], Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarRealExit(rtl::TObject*) { SaidaCodigoBoleto(kLinhasBoleto[3]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarRealKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    TeclaCodigoBoleto(kLinhasBoleto[3], Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarUnbExit(rtl::TObject*) { SaidaCodigoBoleto(kLinhasBoleto[4]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarUnbKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    TeclaCodigoBoleto(kLinhasBoleto[4], Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarCtbExit(rtl::TObject*) { SaidaCodigoBoleto(kLinhasBoleto[5]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarCtbKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    TeclaCodigoBoleto(kLinhasBoleto[5], Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarItauExit(rtl::TObject*) { SaidaCodigoBoleto(kLinhasBoleto[6]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarItauKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    TeclaCodigoBoleto(kLinhasBoleto[6], Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarSantanderExit(rtl::TObject*) { SaidaCodigoBoleto(kLinhasBoleto[7]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarSantanderKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    TeclaCodigoBoleto(kLinhasBoleto[7], Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarBradescoExit(rtl::TObject*) { SaidaCodigoBoleto(kLinhasBoleto[8]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarBradescoKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    TeclaCodigoBoleto(kLinhasBoleto[8], Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::EdtCodBarraSicoobExit(rtl::TObject*) { SaidaCodigoBoleto(kLinhasBoleto[9]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::EdtCodBarraSicoobKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    TeclaCodigoBoleto(kLinhasBoleto[9], Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtSofisaCodBarraTTExit(rtl::TObject*) { SaidaCodigoBoleto(kLinhasBoleto[10]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::edtSofisaCodBarraTTKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    TeclaCodigoBoleto(kLinhasBoleto[10], Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtBanrisulCodBarraTTExit(rtl::TObject*) { SaidaCodigoBoleto(kLinhasBoleto[11]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::edtBanrisulCodBarraTTKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    TeclaCodigoBoleto(kLinhasBoleto[11], Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtSafraCodBarraTTExit(rtl::TObject*) { SaidaCodigoBoleto(kLinhasBoleto[12]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::edtSafraCodBarraTTKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    TeclaCodigoBoleto(kLinhasBoleto[12], Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::Edt_CodBarraSicrediExit(rtl::TObject*) { SaidaCodigoBoleto(kLinhasBoleto[13]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::Edt_CodBarraSicrediKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    TeclaCodigoBoleto(kLinhasBoleto[13], Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarraSantanderCtaTriComCodigoBarraExit(rtl::TObject*) { SaidaCodigoTributo(kLinhasTributo[1]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::EdtCodBarraBanrisulCtaTriComCodigoBarraExit(rtl::TObject*) { SaidaCodigoTributo(kLinhasTributo[2]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::EdtCodBarraSofisaCtaTriComCodigoBarraExit(rtl::TObject*) { SaidaCodigoTributo(kLinhasTributo[3]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::EdtCodBarraSicrediCtaTriComCodigoBarraExit(rtl::TObject*) { SaidaCodigoTributo(kLinhasTributo[4]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::EdtCodBarraSicoobCtaTriComCodigoBarraExit(rtl::TObject*) { SaidaCodigoTributo(kLinhasTributo[5]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::edtLinDig1SantanderCtaTriComCodigoBarraExit(rtl::TObject* Sender) {
    if (auto* b = dynamic_cast<vcl::TDBEdit*>(Sender)) SaidaBlocoTributo(kLinhasTributo[1], b);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::EdtLinDig1BanrisulCtaTriComCodigoBarraExit(rtl::TObject* Sender) {
    if (auto* b = dynamic_cast<vcl::TDBEdit*>(Sender)) SaidaBlocoTributo(kLinhasTributo[2], b);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::EdtLinDig1SofisaCtaTriComCodigoBarraExit(rtl::TObject* Sender) {
    if (auto* b = dynamic_cast<vcl::TDBEdit*>(Sender)) SaidaBlocoTributo(kLinhasTributo[3], b);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::EdtLinDig1SicrediCtaTriComCodigoBarraExit(rtl::TObject* Sender) {
    if (auto* b = dynamic_cast<vcl::TDBEdit*>(Sender)) SaidaBlocoTributo(kLinhasTributo[4], b);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::EdtLinDig1SicoobCtaTriComCodigoBarraExit(rtl::TObject* Sender) {
    if (auto* b = dynamic_cast<vcl::TDBEdit*>(Sender)) SaidaBlocoTributo(kLinhasTributo[5], b);
}

// The configured slip fields' boxes write the typed value back.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeCampoBoletoBBExit(rtl::TObject*) { SetaValorCampoBoleto(false); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeCampoBoletoHSBCExit(rtl::TObject*) { SetaValorCampoBoleto(false); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeCampoBoletoRealExit(rtl::TObject*) { SetaValorCampoBoleto(false); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeCampoBoletoUnbExit(rtl::TObject*) { SetaValorCampoBoleto(false); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeCampoBoletouCtbExit(rtl::TObject*) { SetaValorCampoBoleto(false); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeCampoBoletoItauExit(rtl::TObject*) { SetaValorCampoBoleto(false); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeCampoBoletoSantanderExit(rtl::TObject*) { SetaValorCampoBoleto(false); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeCampoBoletoBrdExit(rtl::TObject*) { SetaValorCampoBoleto(false); }

namespace payables_detail {

bool Editando(const db::TDataSet& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

bool FormaNaLista(const std::string& forma, const char* lista, bool contida) {
    if (forma.empty()) return false;
    const std::string l = lista;
    if (contida) return l.find(forma) != std::string::npos;
    size_t i = 0;
    while (i <= l.size()) {
        const size_t f = std::min(l.find(',', i), l.size());
        const size_t inicio = std::min(l.find_first_not_of(' ', i), f);
        if (l.substr(inicio, f - inicio) == forma) return true;
        i = f + 1;
    }
    return false;
}

}  // namespace payables_detail
