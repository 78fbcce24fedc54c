// A slip on its form: the choice of form by the issuing bank, the filling
// of the form from the slip, and the preview and print of the title.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "finance/slips/gbBoleto021.h"
#include "finance/slips/gbBoleto104.h"
#include "finance/slips/gbBoleto5.h"
#include "finance/slips/gbBoleto5SemRegistro.h"
#include "finance/slips/gbCob.h"
#include "pix/QrCode.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Graphics.h"

namespace {

using slips_detail::TFormBoleto;
using slips_detail::TModeloBoleto;

// Banks whose logo takes the place of their name (rule A).
bool BancoComLogo(const std::string& b) {
    static constexpr const char* kBancos[] = {"748", "341", "653", "033", "246", "756", "707", "224", "212",
                                              "643", "329", "604", "457", "094", "274", "133", "336"};
    for (const char* k : kBancos)
        if (b == k) return true;
    return false;
}

std::string Sufixo(int parte) { return parte == 0 ? "Entrega" : parte == 1 ? "" : parte == 2 ? "2" : "3"; }

std::string Valor(const rtl::Currency& v) { return rtl::FormatCurr("#,##0.00", v.ToDouble()); }
// An amount in an instruction line: the symbol is part of the mask, so a
// negative amount reads "-R$ 5,00".
std::string Quantia(const rtl::Currency& v) { return rtl::FormatCurr("R$ #,##0.00", v.ToDouble()); }
std::string ValorPositivo(const rtl::Currency& v) { return v.ToDouble() > 0 ? Valor(v) : std::string(); }
std::string Data(rtl::TDateTime d) { return rtl::FormatDateTime("dd/mm/yyyy", d); }
std::string Maiusculas(const std::string& s) { return rtl::AnsiUpperCase(s); }

// A tax number or postal code as the form prints it (edit-mask notation):
// "0" takes a character of the value, "\" makes the next one a literal, the
// value holds no literals and a missing position shows a blank. A leading
// "!" lays the value in from the right: a short one gets blanks in front,
// characters beyond the positions stay in front.
std::string Mascara(std::string_view mascara, const std::string& valor) {
    mascara = mascara.substr(0, mascara.find(';'));
    const bool daDireita = !mascara.empty() && mascara.front() == '!';
    if (daDireita) mascara.remove_prefix(1);
    std::vector<std::string> posicoes;  // "" for a value position
    for (size_t i = 0; i < mascara.size(); ++i) {
        if (mascara[i] == '\\' && i + 1 < mascara.size())
            posicoes.push_back(std::string(1, mascara[++i]));
        else if (mascara[i] == '0')
            posicoes.emplace_back();
        else
            posicoes.push_back(std::string(1, mascara[i]));
    }
    const std::u32string v = rtl::ToU32(valor);
    size_t lugares = 0;
    for (const auto& p : posicoes) lugares += p.empty();
    std::u32string frente, resto = v;
    if (daDireita) {
        if (v.size() > lugares) {
            frente = v.substr(0, v.size() - lugares);
            resto = v.substr(v.size() - lugares);
        } else {
            resto = std::u32string(lugares - v.size(), U' ') + v;
        }
    }
    std::string out = rtl::FromU32(frente);
    size_t k = 0;
    for (const auto& p : posicoes) {
        if (!p.empty())
            out += p;
        else
            out += k < resto.size() ? rtl::FromU32(resto.substr(k++, 1)) : std::string(1, ' ');
    }
    return out;
}

class TPreenchimento {
public:
    TPreenchimento(TgbTitulo& t, TFormBoleto& f)
        : T(t), F(f), M(f.Modelo), Banco(t.Cedente.ContaBancaria.Banco.Codigo()),
          Correspondente(t.Cedente.ContaBancaria.BancoCorrespondente) {}

    void Executar();

private:
    TgbTitulo& T;
    TFormBoleto& F;
    const TModeloBoleto M;
    const std::string Banco, Correspondente;
    std::string agencia_, nossoNumero_, carteira_, especie_, usoBanco_, cip_;
    rtl::TStringList instrucoes_;

    void Set(const std::string& nome, const std::string& texto) { F.Rotulo(nome)->SetCaption(texto); }
    bool SemRegistro() const { return M == TModeloBoleto::SemRegistro; }

    void MontarInstrucoes();
    void CaixaDoBanco(int parte);
    void LegendaLocal(int parte);
    void CodigoDoBanco(int parte);
    void ValorDoLocal(int parte);
    std::string NomeCedente(int parte) const;
    void EnderecoCedente(int parte);
    void LinhaDigitavelRecibo();
    void QRCode(int parte);
    void Entrega();
    void Parte(int parte);
};

void TPreenchimento::Executar() {
    const auto& conta = T.Cedente.ContaBancaria;
    // 1 to 4: the texts the bank's rules may overwrite.
    agencia_ = Banco == "399" ? T.Cedente.CodigoCedente : conta.CodigoAgencia + "/" + T.Cedente.CodigoCedente;
    if (T.NossoNumero.empty() || rtl::StrToFloat(T.NossoNumero) == 0)
        throw rtl::Exception("Nosso Número em branco ou Inválido (" + T.NossoNumero + ")!");
    nossoNumero_ = !SemRegistro() && conta.ImprimirDigitoBoleto == 1 ? T.NossoNumero + "-" + T.DigitoNossoNumero()
                                                                     : T.NossoNumero;
    carteira_ = T.Carteira;
    cip_ = conta.CIP;
    // 5: a bank without rules, or rules without the operation, keeps them.
    gbCob::TentarRegraBanco(Banco, [&](RegraBanco& r) {
        r.FormatarBoleto(T, agencia_, nossoNumero_, carteira_, especie_, usoBanco_);
    });
    MontarInstrucoes();
    // 7: reading the bank's name fails for a bank without rules.
    const std::string nomeBanco = conta.Banco.Nome();
    F.Title = SemRegistro() ? "Cobrança - " + T.NumeroDocumento + " - " + nomeBanco + " - Sacado: " + T.Sacado.Nome
                            : " Cobrança - " + T.NumeroDocumento + "  " + nomeBanco + " - Sacado: " + T.Sacado.Nome;
    // Banestes prints its key in every part: it is this title's only once
    // its bar code has been read.
    if (M == TModeloBoleto::Banestes) T.CodigoBarra();
    Entrega();
    Parte(1);
    F.QRFichaRegistro->Enabled = T.ImprimeFichaRegistro == tSim;
    if (T.ImprimeFichaRegistro == tSim) Parte(2);
    Parte(3);
    if (M == TModeloBoleto::Caixa) {
        // Set last, with the compensation slip's.
        Set("txtLinhaDigitavel4", T.CodigoBarra()->LinhaDigitavel());
    }
}

void TPreenchimento::MontarInstrucoes() {
    instrucoes_.Clear();
    auto proprias = [&] {
        for (int i = 0; i < T.Instrucoes.Count(); ++i) instrucoes_.Add(T.Instrucoes[i]);
    };
    if (Banco == "329") proprias();
    if (T.GeraObsevacaoPadraoVariaveis == 1) {
        if (T.DataProtesto.Value != 0) instrucoes_.Add("Protestar em " + Data(T.DataProtesto));
        if (T.ValorAbatimento.ToDouble() != 0)
            instrucoes_.Add("Conceder abatimento de " + Quantia(T.ValorAbatimento) + " para pagamento até " +
                            Data(T.DataAbatimento.Value != 0 ? T.DataAbatimento : T.DataVencimento));
        if (T.ValorDesconto.ToDouble() != 0)
            instrucoes_.Add(T.DataDesconto.Value != 0 ? "Conceder desconto de " + Quantia(T.ValorDesconto) +
                                                            " para pagamento até " + Data(T.DataDesconto)
                                                      : "Conceder desconto de " + Quantia(T.ValorDesconto));
        if (T.ValorMoraJuros.ToDouble() != 0)
            instrucoes_.Add(T.DataMoraJuros.Value != 0
                                ? "Cobrar juros de " + Quantia(T.ValorMoraJuros) +
                                      " por dia de atraso para pagamento a partir de " + Data(T.DataMoraJuros)
                                : "Cobrar juros de " + Quantia(T.ValorMoraJuros) + " por dia de atraso");
    }
    if (Banco != "329") proprias();
    if (Correspondente == "320" && M != TModeloBoleto::Banestes) {
        const auto& c = T.Cedente;
        const auto& e = c.Endereco;
        if (!SemRegistro()) instrucoes_.Add("Titulo cedido fiduciariamente, não pagar diretamente a " + c.RazaoSocial);
        instrucoes_.Add(c.RazaoSocial + " CNPJ: " + c.NumeroCPFCGC);
        instrucoes_.Add(e.Rua + ", " + e.Numero + " - " + e.CEP() + " " + e.Bairro + " " + e.Cidade + " " + e.Estado());
    }
}

// The bank's name or logo in the bank box of a part.
void TPreenchimento::CaixaDoBanco(int parte) {
    const std::string s = Sufixo(parte);
    auto* nome = F.Rotulo("txtNomeBanco" + s);
    nome->SetCaption(T.Cedente.ContaBancaria.Banco.Nome());
    rpt::TBand* band = F.Rotulo("txtNomeBanco" + s)->Band();
    auto logoDoBanco = [&](const std::string& n) -> rpt::TImageElement* {
        return n.empty() ? nullptr : F.Find<rpt::TImageElement>(n);
    };
    for (int i = 0; i < band->ElementCount(); ++i)
        if (auto* img = dynamic_cast<rpt::TImageElement*>(band->Elements(i));
            img && rtl::StartsText("imgNomeBanco", img->Name()))
            img->Picture.Clear();
    if (M == TModeloBoleto::Caixa || M == TModeloBoleto::Banestes) {
        // Their forms carry one logo per part, always shown, with no name.
        const std::string logo = M == TModeloBoleto::Caixa
                                     ? (parte == 0 ? "imgNomeBancoEntrega" : "imgNomeBanco" + s)
                                     : (parte == 0 ? "imgNomeBancoEntregaBanestes" : "imgNomeBancoBanestes" + std::to_string(parte));
        if (auto* img = logoDoBanco(logo)) {
            F.RestaurarLogo(*img);
            img->BringToFront();
        }
        nome->SetCaption("");
        return;
    }
    const std::string logo = TBoleto::NomesLogo(Banco)[size_t(parte)];
    if (BancoComLogo(Banco)) {
        if (auto* img = logoDoBanco(logo)) {
            F.RestaurarLogo(*img);
            img->BringToFront();
        }
        nome->SetCaption("");
    } else if (Banco == "399" || Banco == "356") {
        const std::string l = SemRegistro() && Banco == "356"
                                  ? (parte == 0 ? "imgNomeBancoEntregaReal" : "imgNomeBancoReal" + s)
                                  : logo;
        if (auto* img = logoDoBanco(l)) F.RestaurarLogo(*img);
    } else if (Banco == "594") {
        nome->SetCaption("ASA");
        nome->BringToFront();
        nome->Font.SetSize(19);
        nome->Top = parte == 1 ? 4 : parte == 2 ? 1 : 5;
    } else {
        nome->Font.SetSize(Banco == "004" ? 8 : 10);
    }
}

// The caption of the place of payment.
void TPreenchimento::LegendaLocal(int parte) {
    if (M == TModeloBoleto::Banestes) return;
    std::string c;
    if (M == TModeloBoleto::Caixa)
        c = "Local de Pagamento";
    else if (Banco == "341")
        c = "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)";
    else if (Banco == "399")
        c = "Local de Pagamento (Pagar preferencialmente em agência do HSBC)";
    else if (Banco == "409")
        c = "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.";
    else if (Banco == "001" || Banco == "329" || (Banco == "237" && (Correspondente == "229" || Correspondente == "707")))
        c = "Local de Pagamento";
    else
        c = "Local de Pagamento (Pagável preferencialmente em qualquer Agência " +
            F.Rotulo("txtNomeBanco" + Sufixo(parte))->Caption() + ")";
    Set("lblLocalPagamento" + Sufixo(parte), c);
}

// The bank-code box.
void TPreenchimento::CodigoDoBanco(int parte) {
    std::string c;
    if (Banco == "237" && Correspondente == "229")
        c = "237-2";
    else if (Banco == "094")
        c = parte == 0 ? "094-9" : "094-1";
    else if (Banco == "748")
        c = "748-X";
    else if (Banco == "237" && Correspondente == "707")
        c = "237-4";
    else if (Banco == "329")
        c = "329-8";
    else
        c = Banco + "-" + T.Cedente.ContaBancaria.Banco.Digito();
    Set("txtCodigoBanco" + Sufixo(parte), c);
}

// The place of payment as stored for bank 409, else in capitals; the Caixa form keeps its drawn size.
void TPreenchimento::ValorDoLocal(int parte) {
    auto* v = F.Rotulo("txtLocalPagamento" + Sufixo(parte));
    v->SetCaption(Banco == "409" ? T.LocalPagamento : Maiusculas(T.LocalPagamento));
    if (parte != 0 && M != TModeloBoleto::Caixa) v->Font.SetSize(Banco == "001" ? 7 : 8);
}

// The beneficiary's name as a part prints it, the delivery receipt included.
std::string TPreenchimento::NomeCedente(int parte) const {
    const std::string nome = Maiusculas(T.Cedente.Nome);
    const std::string& cnpj = T.Cedente.NumeroCPFCGC;
    // Banestes prints the bare name everywhere but on the registration slip.
    if (M == TModeloBoleto::Banestes && parte != 2) return nome;
    if (Correspondente == "707") return nome + " / BANCO DAYCOVAL S.A";
    // The delivery receipt never carries the tax number.
    if (parte == 0) return nome;
    if (Correspondente == "637" || SemRegistro()) return cnpj.empty() ? nome : nome + "      CNPJ: " + cnpj;
    return nome;
}

// The beneficiary's address line and where the name goes.
void TPreenchimento::EnderecoCedente(int parte) {
    const std::string s = Sufixo(parte);
    auto* nome = F.Rotulo("txtNomeCedente" + s);
    auto* endereco = F.Rotulo("txtEnderecoCedente" + s);
    auto* legenda = F.Rotulo("lblNomeCedente" + s);
    struct {
        double nomeTopo, enderecoTopo, nomeEsq, legendaTopo, semNomeTopo, semNomeEsq, semLegendaTopo;
    } const pos[3] = {{61, 74, 48, 63, 71, 8, 61}, {59, 72, 48, 61, 68, 8, 59}, {63, 76, 48, 65, 72, 8, 61}};
    const auto& p = pos[parte - 1];
    const bool mostra = !T.Cedente.EnderecoCedente.empty() && !SemRegistro() &&
                        !(M == TModeloBoleto::Banestes && parte == 3);
    if (mostra) {
        endereco->SetCaption(T.Cedente.EnderecoCedente);
        endereco->Visible = true;
        nome->Top = p.nomeTopo;
        endereco->Top = p.enderecoTopo;
        nome->Left = p.nomeEsq;
        legenda->Top = p.legendaTopo;
    } else {
        endereco->SetCaption("");
        endereco->Visible = false;
        endereco->SendToBack();
        nome->Top = p.semNomeTopo;
        nome->Left = p.semNomeEsq;
        legenda->Top = p.semLegendaTopo;
    }
}

// The digitable line on the payer's receipt, when the beneficiary asks for it.
void TPreenchimento::LinhaDigitavelRecibo() {
    auto* linha = F.Rotulo("txtLinhaDigitavel");
    auto* sacado = F.Rotulo("lblReciboSacado");
    auto* pagador = F.Rotulo("lblReciboPagador");
    if (T.Cedente.LinhaDigitavelRecibPagador == "1") {
        linha->SetCaption(T.CodigoBarra()->LinhaDigitavel());
        linha->Visible = true;
        linha->BringToFront();
        sacado->Visible = false;
        sacado->SendToBack();
        pagador->Visible = true;
        pagador->SetCaption("Recibo Pagador");
    } else {
        linha->SetCaption("");
        linha->SendToBack();
        linha->Visible = false;
        sacado->Visible = true;
        sacado->BringToFront();
        pagador->Visible = false;
        pagador->SetCaption("");
    }
}

// The PIX QR code beside the instructions.
void TPreenchimento::QRCode(int parte) {
    if (M != TModeloBoleto::Geral) return;
    const std::string s = Sufixo(parte);
    auto* img = F.Imagem("ImgQRCode" + s);
    auto* memo = F.Memo("txtInstrucoes" + s);
    if (T.EmissaoQrCode.Gerar == 1 && !T.QRCodePix.QrCode.empty()) {
        const pix::TQRCodeImagem qr = pix::PintarQRCode(T.QRCodePix.QrCode);
        img->Picture.Data = qr.Png;
        img->Picture.Width = img->Picture.Height = qr.Largura;
        img->Visible = true;
        memo->Width = 368;
        memo->Font.SetSize(6);
    } else {
        img->Visible = false;
        memo->Width = 502;
        memo->Font.SetSize(7);
    }
}

void TPreenchimento::Entrega() {
    F.QRBandComprovanteEntrega->Enabled = T.ImprimeComprovanteEntrega == aSim;
    if (T.ImprimeComprovanteEntrega != aSim) return;
    CaixaDoBanco(0);
    LegendaLocal(0);
    CodigoDoBanco(0);
    ValorDoLocal(0);
    Set("txtDataVencimentoEntrega", Data(T.DataVencimento));
    Set("txtNomeCedenteEntrega", NomeCedente(0));
    Set("txtAgenciaCodigoCedenteEntrega", agencia_);
    Set("txtNumeroDocumentoEntrega", T.NumeroDocumento);
    Set("txtDataProcessamentoEntrega", Data(rtl::Date()));
    Set("txtNossoNumeroEntrega", nossoNumero_);
    Set("txtEspecieMoedaEntrega", Banco == "399" ? "REAL" : "R$");
    Set("txtValorDocumentoEntrega", Valor(T.ValorDocumento));
    Set("txtSacadoNomeEntrega", Maiusculas(T.Sacado.Nome));
}

void TPreenchimento::Parte(int parte) {
    const std::string s = Sufixo(parte);
    const auto& conta = T.Cedente.ContaBancaria;
    CaixaDoBanco(parte);
    LegendaLocal(parte);
    CodigoDoBanco(parte);
    ValorDoLocal(parte);
    Set("txtDataVencimento" + s, Data(T.DataVencimento));
    Set("txtNomeCedente" + s, NomeCedente(parte));
    EnderecoCedente(parte);
    Set("txtAgenciaCodigoCedente" + s, agencia_);
    if (parte == 1 && M != TModeloBoleto::Caixa && !SemRegistro()) LinhaDigitavelRecibo();
    if (parte == 1 && SemRegistro()) {
        Set("txtCedenteRuaNumeroComplementoBairro", T.Cedente.Endereco.Rua);
        Set("txtCedenteCEPEstado", T.Cedente.Endereco.Complemento);
    }
    const bool sacador = conta.BoletoResponsabilidade == "S";
    std::string legenda;
    if (M == TModeloBoleto::Caixa)
        legenda = sacador ? (parte == 2 ? "Instruções (Texto de Responsabilidade do Sacador/Avalista.)"
                                        : "Instruções (Texto de Responsabilidade do Sacador/Avalista)")
                          : "Instruções (Texto de Responsabilidade do Beneficiário)";
    else
        legenda = sacador ? "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                            "Sacador/Avalista.)"
                          : "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                            "beneficiário.)";
    Set("lblInstrucoes" + s, legenda);
    Set("txtDataDocumento" + s, Data(T.DataDocumento));
    Set("txtNumeroDocumento" + s, T.NumeroDocumento);
    if (F.Tem("txtCIP" + s)) Set("txtCIP" + s, cip_);
    if (SemRegistro()) {
        Set("txtEspecieDocumento" + s, "");
        Set("txtAceite" + s, "");
        Set("txtDataProcessamento" + s, "");
    } else {
        Set("txtEspecieDocumento" + s, Banco == "399" ? "PD" : especie_);
        Set("txtAceite" + s, T.AceiteDocumento == adSim ? "S" : "N");
        Set("txtDataProcessamento" + s, Data(rtl::Date()));
    }
    Set("txtNossoNumero" + s, nossoNumero_);
    Set("txtUsoBanco" + s, usoBanco_);
    Set("txtCarteira" + s, Banco == "033" && carteira_ == "101" ? "RCR" : carteira_);
    Set("txtEspecieMoeda" + s, Banco == "399" ? "REAL" : "R$");
    Set("txtQuantidadeMoeda" + s, "");
    Set("txtValorMoeda" + s, "");
    Set("txtValorDocumento" + s, Valor(T.ValorDocumento));
    auto* memo = F.Memo("txtInstrucoes" + s);
    memo->Lines.Clear();
    for (int i = 0; i < instrucoes_.Count(); ++i) memo->Lines.Add(instrucoes_[i]);
    QRCode(parte);
    if (Banco != "341" || T.CobrancaRegistrada != 0) {
        Set("txtValorDescontoAbatimento" + s, ValorPositivo(T.DescontoAbatimento));
        Set("txtValorCobrado" + s, ValorPositivo(T.ValorCobrado));
        Set("txtValorMoraMultaB" + s, ValorPositivo(T.ValorOutrosCreditos));
    } else {
        Set("txtCarteira" + s, "");
        Set("txtValorDescontoAbatimento" + s, "");
        Set("txtValorCobrado" + s, "");
        Set("txtValorMoraMultaB" + s, "");
        Set("lblOutrasDeducoes" + s, "");
        Set("lblOutrosAcrescimos" + s, "");
    }
    Set("txtValorDescontoAbatimentoB" + s, "");
    Set("txtValorMoraMulta" + s, "");
    // Payer.
    const auto& sac = T.Sacado;
    const auto& e = sac.Endereco;
    Set("txtSacadoNome" + s, Maiusculas(sac.Nome));
    std::string doc;
    if (sac.TipoInscricao == tiPessoaFisica)
        doc = "CPF: " + Mascara("!000\\.000\\.000\\-00;0; ", sac.NumeroCPFCGC);
    else if (sac.TipoInscricao == tiPessoaJuridica)
        doc = "CNPJ: " + Mascara("!00\\.000\\.000\\/0000\\-00;0; ", sac.NumeroCPFCGC);
    else
        doc = sac.NumeroCPFCGC;
    Set("txtSacadoCPFCGC" + s, doc);
    Set("txtSacadoRuaNumeroComplemento" + s, Maiusculas(e.Rua + ", " + e.Numero + "   " + e.Complemento));
    Set("txtSacadoCEPBairroCidadeEstado" + s, Maiusculas(Mascara("00000-000;0; ", e.CEP()) + "    " +
                                                         e.Bairro + "    " + e.Cidade + "    " + e.Estado()));
    Set("txtCodigoBaixa" + s, SemRegistro() || (Banco == "399" && T.CobrancaRegistrada == 0) ? "" : nossoNumero_);
    if (parte != 2) {
        const auto& av = T.SacadoAvalista;
        if (!av.Nome.empty()) {
            Set("txtSacadoAvalistaNome" + s, Maiusculas(av.Nome));
            Set("txtSacadoAvalistaCPFCGC" + s,
                "CNPJ: " + Mascara("!00\\.000\\.000\\/0000\\-00;0; ", av.NumeroCPFCGC));
        } else {
            Set("lblSacadoAvalista" + s, "");
            Set("txtSacadoAvalistaNome" + s, "");
            Set("txtSacadoAvalistaCPFCGC" + s, "");
        }
    }
    if (SemRegistro()) Set("txtParcela" + s, T.Parcela);
    if (M == TModeloBoleto::Banestes) Set("txtChaveASBACE" + std::to_string(parte), "CHAVE ASBACE: " + T.ChaveASBACE);
    if (parte == 3) {
        const auto codigo = T.CodigoBarra();
        Set("txtLinhaDigitavel3", codigo->LinhaDigitavel());
        const auto figura = codigo->Imagem();
        F.SetCodigoBarras(*figura);
    }
}

}  // namespace

void TgbTitulo::PreencherBoleto(TBoleto& Form) { TPreenchimento(*this, Form).Executar(); }
void TgbTitulo::PreencherBoleto104(TBoleto104& Form) { TPreenchimento(*this, Form).Executar(); }
void TgbTitulo::PreencherBoleto021(TBoleto021& Form) { TPreenchimento(*this, Form).Executar(); }
void TgbTitulo::PreencherBoletoSemRegistro(TBoletoSemRegistro& Form) { TPreenchimento(*this, Form).Executar(); }

std::unique_ptr<slips_detail::TFormBoleto> TgbTitulo::FormularioPreenchido() {
    const std::string banco = Cedente.ContaBancaria.Banco.Codigo();
    if (banco == "399" && CobrancaRegistrada == 0) {
        auto f = std::make_unique<TBoletoSemRegistro>();
        PreencherBoletoSemRegistro(*f);
        return f;
    }
    if (banco == "104") {
        auto f = std::make_unique<TBoleto104>();
        PreencherBoleto104(*f);
        return f;
    }
    if (banco == "021") {
        auto f = std::make_unique<TBoleto021>();
        PreencherBoleto021(*f);
        return f;
    }
    auto f = std::make_unique<TBoleto>();
    PreencherBoleto(*f);
    return f;
}

void TgbTitulo::Visualizar() { FormularioPreenchido()->Preview(); }

void TgbTitulo::Imprimir() {
    auto f = FormularioPreenchido();
    f->Generate();
    f->PrintToPrinter(f->PrinterName);
}
