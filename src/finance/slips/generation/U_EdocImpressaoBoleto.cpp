#include "finance/slips/generation/U_EdocImpressaoBoleto.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "cobrebemx/ContaCorrente.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "finance/slips/gbCob.h"
#include "foundation/Aberturas.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/Edoc.h"
#include "report/Roles.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto = nullptr;

namespace U_EdocImpressaoBoleto {

bool AvisoNotificacao = false;

namespace {

// A manager is on screen with the tab showing.
bool MostraAba(const TGerenciadorEdoc& m, vcl::TTabSheet* TGerenciadorEdoc::*aba) {
    return m.Form && m.Form->Showing() && m.*aba && (m.*aba)->Visible();
}

}  // namespace

TEscolhaGeracao EscolheGeracao(TOperacaoBoleto Operacao) {
    if (Operacao == opVisualizar &&
        (MostraAba(Aberturas::Abre<Aberturas::F_eDoc>(), &TGerenciadorEdoc::TabSheetNFSe) ||
         MostraAba(Aberturas::Abre<Aberturas::F_eDoc_Nativo>(), &TGerenciadorEdoc::TabSheetNFSe)))
        return {"M", "I"};
    return {"A", Operacao == opVisualizar ? "I" : "N"};
}

}  // namespace U_EdocImpressaoBoleto

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(rtl::TComponent* AOwner) : TFilter(AOwner) {
    SetName("F_eDocImpressaoBoleto");
    SetCaption("Detalhe Nota Faturada");
    b_Sair = Make<vcl::TSpeedButton>(this, ToolBar1, "b_Sair").Caption("&Sair").Size(70, 26);
    B_ImpressaoLaser = Make<vcl::TSpeedButton>(this, ToolBar1, "B_ImpressaoLaser").Caption("&Impressão").Size(80, 26);

    gbBoleto = U_EdocImpressaoBoleto::NovoBoleto(this);

    CriaConsultas();
    CriaDuplicata();

    b_Sair->OnClick = rtl::Bind(this, &TF_eDocImpressaoBoleto::b_SairClick);
    B_ImpressaoLaser->OnClick = rtl::Bind(this, &TF_eDocImpressaoBoleto::B_ImpressaoLaserClick);
    OnCreate = rtl::Bind(this, &TF_eDocImpressaoBoleto::FormCreate);
    OnShow = rtl::Bind(this, &TF_eDocImpressaoBoleto::FormShow);
    ClearOnFree(F_eDocImpressaoBoleto);
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() = default;

void TF_eDocImpressaoBoleto::SetEnviaBoletoApenasSeNaoExistir(int Valor) { FEnviaBoletoApenasSeNaoExistir = Valor; }

void TF_eDocImpressaoBoleto::FormCreate(rtl::TObject*) {
    U_EdocImpressaoBoleto::AvisoNotificacao = false;
    Empresa = 0;
    ID_SERASA_PEFIN_ITEM = 0;
    Imprimir = 1;
    Faturamento = 0;
    NotaDevolucao = 0;
    sql_boleto_laser = Q_Impressao_Boleto_Laser->SQL().Text();
    sql_boleto_avulso = Q_Impressao_Boleto_Avulsa_Laser->SQL().Text();

    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT /*PRG# 9070*/ calculo_faturamento FROM korva.config_korva");
    q.Open();
    Metodo_Faturamento = q.IsEmpty() ? std::string() : q.FieldByName("calculo_faturamento").AsString();
    q.Close();
    Calculo_Mora = rtl::VarToStr(U_KORVA::RetornaConfiguracao("calculo_mora"));
    Calculo_Multa = rtl::VarToStr(U_KORVA::RetornaConfiguracao("calculo_multa"));
}

void TF_eDocImpressaoBoleto::b_SairClick(rtl::TObject*) { Close(); }

std::string TF_eDocImpressaoBoleto::EmailsEntidade(double IdEntidade) {
    qryEntidade->Close();
    qryEntidade->ParamByName("ID_ENTIDADE").SetAsFloat(IdEntidade);
    qryEntidade->Open();
    std::string emails;
    if (qryEntidade->IsEmpty()) return emails;
    qryEntidade->First();
    emails = qryEntidade->FieldByName("EMAIL").AsString();
    for (qryEntidade->Next(); !qryEntidade->Eof(); qryEntidade->Next())
        emails += ";" + qryEntidade->FieldByName("EMAIL").AsString();
    return emails;
}

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar,
                                                    bool SomenteLinhaDigitavel, bool SomenteGerado) {
    const auto escolha = U_EdocImpressaoBoleto::EscolheGeracao(Operacao);
    return GerarBoleto(escolha.Origem, escolha.Operacao, 0, std::floor(double(U_KORVA::RetornaDataServidor())), "",
                       false, Enviar, SomenteLinhaDigitavel, SomenteGerado);
}

void TF_eDocImpressaoBoleto::Falha(const std::string& Mensagem, const std::string& MensagemTela) {
    if (ImpressaoBoletoPelaTelaTituloReceber) throw rtl::Exception(Mensagem);
    vcl::MessageDlg(MensagemTela.empty() ? Mensagem : MensagemTela, vcl::mtError, {vcl::mbOK});
    rtl::Abort();
}

std::string TF_eDocImpressaoBoleto::SqlBoletoDaTela() const {
    auto abas = [](const TGerenciadorEdoc& m) {
        return (m.TabSheetNFe && m.TabSheetNFe->Visible()) || (m.TabSheetNFSe && m.TabSheetNFSe->Visible());
    };
    const TGerenciadorEdoc eDoc = Aberturas::Abre<Aberturas::F_eDoc>();
    if (eDoc.Form && eDoc.Form->Showing()) return abas(eDoc) ? sql_boleto_avulso : sql_boleto_laser;
    const TGerenciadorEdoc nativo = Aberturas::Abre<Aberturas::F_eDoc_Nativo>();
    if (nativo.Form && nativo.Form->Showing() && abas(nativo)) return sql_boleto_avulso;
    return sql_boleto_laser;
}

void TF_eDocImpressaoBoleto::SelecionaCriterio(bool PorNota, const std::string& Ordem) {
    U_KORVA::AtivaBlocoSQL(*Q_Impressao_Boleto_Laser, {"CRITERIO-00", "CRITERIO-01"}, false);
    U_KORVA::AtivaBlocoSQL(*Q_Impressao_Boleto_Laser, {PorNota ? "CRITERIO-01" : "CRITERIO-00"}, true);
    Q_Impressao_Boleto_Laser->SQL().Add(Ordem);
}

// ---- the duplicata report ------------------------------------------------------------

using rpt::NovoElemento;

void TF_eDocImpressaoBoleto::CriaDuplicata() {
    Q_Duplicata = Make<db::TQuery>(this, "Q_Duplicata");
    Q_Duplicata->SetDatabaseName("Data_Base");
    auto& s = Q_Duplicata->SQL();
    // One part per way a title is tied to the invoice: by the invoice itself,
    // or (the title made before billing) by the invoice's order, which then
    // prints the invoice total.
    const char* colunas =
        "SELECT EMP.RAZAO_SOCIAL EMPRESA, EMP.ENDERECO || ' ' || EMP.NUMERO ENDERECO_EMPRESA, "
        "EMP.BAIRRO BAIRRO_EMPRESA, EMP.CIDADE || '-' || EMP.UF || '             ' || 'Fone ' || EMP.FONE "
        "CIDADE_FONE_EMPRESA, 'Insc. CNPJ: ' || EMP.CGC || '             ' || 'Insc. Est.: ' || "
        "EMP.INSCRICAO_ESTADUAL CNPJ_INSC_EMPRESA, NS.NOTA_SAIDA NUMERO_FATURA, NS.VALOR_TOTAL VALOR_FATURA, "
        "TR.NUMERO_TITULO NUMERO_DUPLICATA, ";
    const char* comuns =
        "TR.DATA_EMISSAO, TR.DATA_VENCIMENTO, TR.DESCONTO, TR.DATA_DESCONTO, CLI.RAZAO_SOCIAL SACADO, "
        "CLI.ENDERECO || ' ' || CLI.NUMERO ENDERECO, CLI.CIDADE, CLI.UF, CLI.CEP, CLI.INSCRICAO_ESTADUAL, "
        "KORVA.FORMATA_CNPJ(CLI.CGC) CNPJ, ";
    const char* fim =
        "NS.SEQUENCIAL_NOTA_SAIDA, TR.SEQUENCIAL_TITULO_RECEBER, EMP.LOGOTIPO, 'Reconheço (cemos) a exatidão desta "
        "DUPLICATA DE VENDA MERCANTIL, na importância acima que pagarei à ' || EMP.RAZAO_SOCIAL || '., ou à sua "
        "ordem na praça e vencimento acima indicados.' MENSAGEM";
    const char* tabelas =
        "  FROM KORVA_FIN.TITULO_RECEBER TR, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, KORVA_FIN.ESPECIE_COBRANCA E, "
        "KORVA_MAT.NOTA_SAIDA NS, KORVA_FIN.CLIENTE CLI, KORVA_FIS.EMPRESA EMP";
    const char* condicoes =
        "   AND E.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA AND CLI.CODIGO_CLIENTE = TR.CODIGO_CLIENTE "
        "AND EMP.CODIGO_EMPRESA = TR.CODIGO_EMPRESA "
        "AND TR.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS) "
        "AND NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT numero FROM korva.clausula_in WHERE chave = 8)";
    s.Add("SELECT /*PRG# 9070*/ t.*");
    s.Add("  FROM (");
    s.Add(std::string(colunas) + "TR.VALOR VALOR_DUPLICATA, " + comuns +
          "'**' || KORVA.EXTENSO(TR.VALOR) || '**' VALOR_EXTENSO, " + fim);
    s.Add(tabelas);
    s.Add(" WHERE RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER");
    s.Add("   AND NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA");
    s.Add(condicoes);
    s.Add(" UNION ALL");
    s.Add(std::string(colunas) + "NS.VALOR_TOTAL VALOR_DUPLICATA, " + comuns +
          "'**' || KORVA.EXTENSO(NS.VALOR_TOTAL) || '**' VALOR_EXTENSO, " + fim);
    s.Add(tabelas);
    s.Add(" WHERE RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER");
    s.Add("   AND RT.SEQUENCIAL_NOTA_SAIDA IS NULL");
    s.Add("   AND RT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO");
    s.Add(condicoes);
    s.Add("       ) t");
    s.Add(" ORDER BY sacado, numero_fatura, data_vencimento");

    DS_Duplicata = Make<db::TDataSource>(this, "DS_Duplicata");
    DS_Duplicata->SetDataSet(Q_Duplicata);
    ppBDEPpDuplicata = Make<rpt::TppBDEPipeline>(this, "ppBDEPpDuplicata");
    ppBDEPpDuplicata->SetDataSource(DS_Duplicata);
    ppBDEPpDuplicata->UserName = "ppBDEPpDuplicata";

    ppRpDuplicata = Make<rpt::TppReport>(this, "ppRpDuplicata");
    ppRpDuplicata->DataPipeline = ppBDEPpDuplicata;
    ppRpDuplicata->Page.SetMargins(rpt::MmToUnits(8));
    ppRpDuplicata->DeviceType = "Screen";
    const double largura = ppRpDuplicata->Page.PrintableWidth();

    auto* detalhe = new rpt::TppDetailBand(this, ppRpDuplicata);
    detalhe->SetName("ppDetailBand1");
    const double via = 500;  // one block, printed twice
    detalhe->Height = 2 * via;
    auto campo = [&](double l, double t, double w, const char* f, const char* formato = "", int size = 8,
                     bool bold = false) {
        auto* e = NovoElemento<rpt::TppDBText>(this, detalhe, l, t, w, size, bold);
        e->Data.DataField = f;
        e->Data.DisplayFormat = formato;
        return e;
    };
    auto rotulo = [&](double l, double t, double w, const std::string& texto, int size = 7, bool bold = false) {
        auto* e = NovoElemento<rpt::TppLabel>(this, detalhe, l, t, w, size, bold);
        e->SetCaption(texto);
        return e;
    };
    auto caixa = [&](double l, double t, double w, double h) {
        auto* c = new rpt::TppShape(this);
        c->SetBand(detalhe);
        c->Left = l;
        c->Top = t;
        c->Width = w;
        c->Height = h;
    };
    const char* moeda = "#,0.00;-#,0.00";
    for (int v = 0; v < 2; ++v) {
        const double y = v * via;
        rotulo(largura - 60, y, 60, v == 0 ? "1ª Via" : "2ª Via", 8, true);
        auto* logo = new rpt::TppDBImage(this);
        logo->SetBand(detalhe);
        logo->Left = 0;
        logo->Top = y;
        logo->Width = 110;
        logo->Height = 70;
        logo->Stretch = true;
        logo->MaintainAspectRatio = true;
        logo->Data.DataField = "LOGOTIPO";
        campo(120, y, 420, "EMPRESA", "", 11, true);
        campo(120, y + 18, 420, "ENDERECO_EMPRESA");
        campo(120, y + 32, 420, "CIDADE_FONE_EMPRESA");
        campo(120, y + 46, 420, "CNPJ_INSC_EMPRESA");
        rotulo(540, y + 46, 110, "DATA DE EMISSÃO:", 7, true);
        campo(650, y + 46, 80, "DATA_EMISSAO", "dd/mm/yyyy");

        caixa(0, y + 80, 200, 60);
        rotulo(10, y + 84, 180, "F A T U R A", 8, true);
        rotulo(10, y + 102, 60, "Valor R$");
        campo(70, y + 102, 120, "VALOR_FATURA", moeda);
        rotulo(10, y + 118, 60, "Número");
        campo(70, y + 118, 120, "NUMERO_FATURA");
        caixa(205, y + 80, 330, 60);
        rotulo(215, y + 84, 300, "D U P L I C A T A", 8, true);
        rotulo(215, y + 102, 50, "Valor R$");
        campo(265, y + 102, 100, "VALOR_DUPLICATA", moeda);
        rotulo(370, y + 102, 55, "N° Ordem");
        campo(425, y + 102, 100, "NUMERO_DUPLICATA");
        rotulo(215, y + 118, 70, "VENCIMENTO", 7, true);
        campo(285, y + 118, 100, "DATA_VENCIMENTO", "dd/mm/yyyy");
        caixa(540, y + 80, largura - 540, 60);
        rotulo(545, y + 84, largura - 550, "Para uso da Instituição Financeira");

        rotulo(0, y + 150, 70, "Desconto de ");
        campo(70, y + 150, 80, "DESCONTO", moeda);
        rotulo(155, y + 150, 30, "até");
        campo(185, y + 150, 80, "DATA_DESCONTO", "dd/mm/yyyy");

        caixa(0, y + 170, largura, 110);
        const struct {
            const char* Rotulo;
            const char* Campo;
            double Esquerda, Topo;
        } sacado[] = {{"Nome Sacado:", "SACADO", 0, 175},         {"Endereço:", "ENDERECO", 0, 191},
                      {"Município:", "CIDADE", 0, 207},           {"Estado:", "UF", 360, 207},
                      {"Cep:", "CEP", 480, 207},                  {"Praça Pagto.:", "CIDADE", 0, 223},
                      {"Insc. CNPJ N°:", "CNPJ", 0, 239},         {"Inscr. Est. N°:", "INSCRICAO_ESTADUAL", 360, 239}};
        for (const auto& c : sacado) {
            // A field alone on its row runs to the box's end.
            const bool so = std::count_if(std::begin(sacado), std::end(sacado),
                                          [&](const auto& o) { return o.Topo == c.Topo; }) == 1;
            rotulo(c.Esquerda + 6, y + c.Topo, 80, c.Rotulo);
            campo(c.Esquerda + 90, y + c.Topo, so ? largura - 96 : 260, c.Campo);
        }
        caixa(0, y + 285, largura, 60);
        rotulo(6, y + 290, 60, "VALOR POR", 7, true);
        rotulo(6, y + 302, 60, "EXTENSO", 7, true);
        auto* extenso = NovoElemento<rpt::TppDBMemo>(this, detalhe, 70, y + 290, largura - 80, 8);
        extenso->Data.DataField = "VALOR_EXTENSO";
        extenso->Height = 50;
        extenso->Stretch = false;
        auto* mensagem = NovoElemento<rpt::TppDBMemo>(this, detalhe, 0, y + 352, largura, 7);
        mensagem->Data.DataField = "MENSAGEM";
        mensagem->Height = 30;
        mensagem->Stretch = false;
        mensagem->WordWrap = true;

        rotulo(0, y + 410, 160, "Em ______/_______/_______");
        rotulo(0, y + 424, 160, "Data do Aceite");
        rotulo(200, y + 410, 220, "________________________________________");
        rotulo(200, y + 424, 220, "Assinatura do Sacado");
        rotulo(460, y + 410, largura - 460, "________________________________________");
        rotulo(460, y + 424, largura - 460, "Assinatura do emitente");
        campo(460, y + 438, largura - 460, "EMPRESA");
    }
}
