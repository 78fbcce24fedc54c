#pragma once
// The inbound-invoice workspace over a small ERP: two companies, a supplier
// and a customer with their entities, document models, states, categories;
// a stand-in of the detail form the tests may register; headers saved
// through the workspace's own dataset and save scheme.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Geral.h"
#include "foundation/aberturas/Entrada.h"
#include "foundation/detail/EditBase.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "support/ErpFixture.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace inbound_test {

// The detail form as the workspace sees it: its members and what was asked
// of it.
class DetalheFalso : public vcl::TForm, public INotaEntradaDetalhe {
    VCL_CLASS(DetalheFalso, vcl::TForm)
public:
    explicit DetalheFalso(rtl::TComponent* owner) : vcl::TForm(owner) {
        using vcl::Make;
        SetName("F_Nota_Entrada_Detalhe_Novo");
        b_conferir_nota = Make<vcl::TButton>(this, this, "b_conferir_nota").Caption("&Fechar Nota");
        chave = Make<vcl::TEdit>(this, this, "DBEdit_ChaveAcessoNFe");
        serie = Make<vcl::TEdit>(this, this, "DBEdit3");
        modelo = Make<vcl::TEdit>(this, this, "DBEdtModeloDocumento");
        parte = Make<vcl::TDBEdit>(this, this, "DBEdit1");
        parte->SetDataField("CODIGO_FORNECEDOR");
        rotulo = Make<vcl::TLabel>(this, this, "Label1").Caption("Fornecedor");
        empresa = Make<vcl::TEdit>(this, this, "DBEdit5");
        categoria = Make<vcl::TEdit>(this, this, "DBEdit28");
        paginas = Make<vcl::TPageControl>(this, this, "PageControl1");
        dados = Make<vcl::TTabSheet>(this, paginas, "TabSheetDados");
        itens = Make<vcl::TTabSheet>(this, paginas, "TabSheetItens");
        ordens = Make<db::TQuery>(this, "qryOrdCompAnimais");
        ordens->SetDatabaseName("Data_Base");
        ordens->SQL().Add("SELECT 1 X FROM DUAL WHERE 1 = 0");
        m.ErroChaveAcessoSefaz = &erroChave;
        m.vNFE_Produtor_Rural = &produtor;
        m.plano_contas_unificado = &planoUnificado;
        m.contrato_despesa = &contrato;
        m.valida_ordem_compra_animais = &validaOrdens;
        m.qryOrdCompAnimais = ordens;
        m.b_conferir_nota = b_conferir_nota;
        m.DBEdit_ChaveAcessoNFe = chave;
        m.DBEdit3 = serie;
        m.DBEdtModeloDocumento = modelo;
        m.DBEdit1 = parte;
        m.Label1 = rotulo;
        m.DBEdit5 = empresa;
        m.DBEdit28 = categoria;
        m.PageControl1 = paginas;
        m.TabSheetItens = itens;
    }
    vcl::TForm* Form() override { return this; }
    TNotaEntradaDetalheMembros& Membros() override { return m; }
    void NovoRegistro(db::TQuery* t) override {
        chamadas.push_back("novo");
        t->Append();
    }
    void AlteraRegistro(db::TQuery* t) override {
        chamadas.push_back("altera " + t->FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsString());
        if (aoAlterar) aoAlterar(t);
    }
    void ExcluiRegistro(db::TQuery* t) override {
        chamadas.push_back("exclui");
        foundation_detail::GravaTransacao(t, nullptr, true, [] {});
    }
    void HabilitaFornecedorOuCliente(int devolucao) override {
        chamadas.push_back("parte " + std::to_string(devolucao));
        parte->SetDataField(devolucao == 1 ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR");
        rotulo->SetCaption(devolucao == 1 ? "Cliente" : "Fornecedor");
    }
    void verifica_conta_contabil(double) override { chamadas.push_back("conta"); }
    bool validar_emissao_compra() override { return validarEmissao; }
    std::string retornaSituacaoNfe(double) override { return situacaoNfe; }
    void FechaNotaImportada(db::TQuery* t) override {
        chamadas.push_back("fecha " + t->FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsString() +
                           (U_Nota_Entrada_Flags::vNotaGeradaImportacao ? " importada" : ""));
        if (!recusaFechamento.empty()) throw rtl::Exception(recusaFechamento);
    }

    TNotaEntradaDetalheMembros m;
    std::string erroChave;
    int produtor = 0, planoUnificado = 0, contrato = 0;
    bool validaOrdens = false, validarEmissao = false;
    std::string situacaoNfe = "D";
    std::string recusaFechamento;  // the close raises this when set
    std::vector<std::string> chamadas;
    std::function<void(db::TQuery*)> aoAlterar;  // what the clerk does in the detail
    vcl::TButton* b_conferir_nota = nullptr;
    vcl::TEdit *chave = nullptr, *serie = nullptr, *modelo = nullptr, *empresa = nullptr, *categoria = nullptr;
    vcl::TDBEdit* parte = nullptr;
    vcl::TLabel* rotulo = nullptr;
    vcl::TPageControl* paginas = nullptr;
    vcl::TTabSheet *dados = nullptr, *itens = nullptr;
    db::TQuery* ordens = nullptr;
};

// The detail's own opener, as its room registers it at load (the workspace
// cases replace it).
void RegistraDetalhe();

// The workspace shown with a fake detail, which its creation hands back
// through detalhe (RegistraDetalhe restores the real one).
// Whether the whole control shows inside `ate`: within its parent, and
// that parent within its own, up to `ate` (a control past its parent's edge
// is cut off and cannot be reached there).
inline bool Inteiro(const vcl::TControl* c, const vcl::TWinControl* ate) {
    int esquerda = c->Left, topo = c->Top, direita = c->Left + c->Width, base = c->Top + c->Height;
    for (const vcl::TWinControl* p = c->Parent(); p; p = p->Parent()) {
        if (esquerda < 0 || topo < 0 || direita > p->Width || base > p->Height) return false;
        if (p == ate) return true;
        esquerda += p->Left, direita += p->Left, topo += p->Top, base += p->Top;
    }
    return false;
}

// The control's place in the coordinates of `em`, one of its containers.
inline vcl::TRect Em(const vcl::TControl* c, const vcl::TWinControl* em) {
    vcl::TRect r{c->Left, c->Top, c->Left + c->Width, c->Top + c->Height};
    for (const vcl::TWinControl* p = c->Parent(); p && p != em; p = p->Parent())
        r = vcl::TRect{r.Left + p->Left, r.Top + p->Top, r.Right + p->Left, r.Bottom + p->Top};
    return r;
}

inline bool Cruzam(const vcl::TRect& a, const vcl::TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

inline TF_Nota_Entrada_Novo* AreaComDetalheFalso(DetalheFalso*& detalhe) {
    Aberturas::Registra<Aberturas::TF_Nota_Entrada_Detalhe_Novo>([&detalhe](rtl::TComponent* owner) {
        detalhe = new DetalheFalso(owner);
        return static_cast<INotaEntradaDetalhe*>(detalhe);
    });
    auto* area = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
    area->Show();
    return area;
}

// A 44-digit access key of the fields given, with its check digit.
inline std::string Chave(const std::string& uf, const std::string& aamm, const std::string& cnpj,
                         const std::string& modelo, int serie, int numero) {
    char corpo[64];
    std::snprintf(corpo, sizeof corpo, "%s%s%s%s%03d%09d1%08d", uf.c_str(), aamm.c_str(), cnpj.c_str(), modelo.c_str(),
                  serie, numero, 12345678);
    std::string k = corpo;
    return k + U_Geral::CalculaDigitoModulo11(k, 9, false);
}

// Number `nota` series 1 of company 1 from supplier `fornecedor`,
// complementing number `complementa` series 1.
inline TRetornoNFOrigem Complemento(double fornecedor, double nota, double complementa) {
    TRetornoNFOrigem nf;
    nf.codigo_empresa = 1;
    nf.cod_cli_for = fornecedor;
    nf.Nota_Entrada = nota;
    nf.Serie = "1";
    nf.Nota_Complemento = complementa;
    nf.Serie_Complemento = "1";
    return nf;
}

class Workspace : public testsupport::ErpTest {
public:
    // Cases of a table reach the fixture through a reference to it.
    using ErpTest::Exec;
    using ErpTest::Rows;
    using ErpTest::Scalar;
    TF_Nota_Entrada_Novo* f = nullptr;
    // An inbound CFOP (type DE, FE or EI) allowing credit base 1 and type 101.
    void CfopDeEntrada(int cfop, const char* tipo) {
        const std::string c = std::to_string(cfop);
        Exec("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO) SELECT " +
             c + ", '" + tipo + "', 'COMPRA " + c + "', 'E' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
             "KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = " + c + ")");
        Exec("INSERT INTO KORVA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) SELECT " + c +
             ", 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIS.BASE_CREDITO_CFOP WHERE CODIGO_NATUREZA_OPERACAO = " +
             c + " AND CODIGO_BASE_CREDITO = 1)");
        Exec("INSERT INTO KORVA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) SELECT " + c +
             ", 101 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIS.TIPO_CREDITO_CFOP WHERE CODIGO_NATUREZA_OPERACAO = " +
             c + " AND CODIGO_TIPO_CREDITO = 101)");
    }
    // The registers a domestic purchase item names: CFOP 1102 with its PIS/COFINS
    // credit base 1 and type 101, ICMS "041", IPI "03" and PIS/COFINS "70" (not
    // taxed, no credit); rows a
    // case's own set-up already holds are kept.
    void CadastrosDoItem() {
        Exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO, "
             "CODIGO_TIPO_TRIBUTACAO) SELECT '041', 'NAO TRIBUTADA', 0, 2 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
             "KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = '041')");
        Exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
             "OPERACAO) SELECT '03', 'NAO TRIBUTADA', 2, 'E' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
             "KORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = '03')");
        Exec("INSERT INTO KORVA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) SELECT 1, 'AQUISICAO DE BENS "
             "PARA REVENDA' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIS.BASE_CREDITO_PIS_COFINS WHERE "
             "CODIGO_CREDITO = 1)");
        Exec("INSERT INTO KORVA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) SELECT 101, 'MERCADO INTERNO "
             "TRIBUTADO' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIS.TIPO_CREDITO_PIS_COFINS WHERE "
             "CODIGO_CREDITO = 101)");
        Exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
             "CODIGO_TIPO_TRIBUTACAO, OPERACAO) SELECT '70', 'SEM CREDITO', 2, 'E' FROM DUAL WHERE NOT EXISTS (SELECT 1 "
             "FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = '70')");
        CfopDeEntrada(1102, "DE");
    }
    DetalheFalso* detalhe = nullptr;
    vcl::ScriptedUi& ui() { return erp.Ui(); }

    void SetUp() override {
        // The real detail registers itself at load; a case that wants it or
        // the stand-in registers it.
        Aberturas::Registra<Aberturas::TF_Nota_Entrada_Detalhe_Novo>({});
        Exec("INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')");
        Exec("INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (2, 598, 'URUGUAI')");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CGC, ID_PAIS) VALUES "
             "(1, 'FRIGORIFICO UM', 'SP', '11.111.111/0001-11', 1)");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CGC, ID_PAIS) VALUES "
             "(2, 'FRIGORIFICO DOIS', 'PR', '33.333.333/0001-33', 2)");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (ATIVA_NOTA_ENTRADA_UNIFICADA, CODIGO_PAIS_EMPRESA, CALCULO_FATURAMENTO) "
             "VALUES (1, 1058, 'METODO_M')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, "
             "FLUXO_ENTRADA) VALUES (1, 1, 2, 'NO')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE) VALUES (2, 0, 2)");
        Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, UTILIZA_CONSOLE_DIVERGENCIA) VALUES (1, 0)");
        Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('SP', 'SAO PAULO', '35')");
        Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('PR', 'PARANA', '41')");
        Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('AC', 'ACRE', NULL)");
        Exec("INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO) "
             "VALUES (1, '55', 'NOTA FISCAL ELETRONICA', 1)");
        Exec("INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO) "
             "VALUES (2, '01', 'NOTA FISCAL', 0)");
        Exec("INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO) "
             "VALUES (3, '57', 'CONHECIMENTO ELETRONICO', 1)");
        Categoria(1, "COMPRA DE MATERIAL", "ATIVA = 1, DEVOLUCAO = 0");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA, SIMPLES_NACIONAL) VALUES "
             "(10, 500, 'FORNECEDOR A', 1, 0)");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (11, 700, 'CLIENTE B', 1)");
        Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
             "VALUES (500, 10, 'FORNECEDOR A LTDA', '22222222000122', 'SP', 'A')");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF, ID_ENTIDADE) VALUES "
             "(700, 'CLIENTE B LTDA', '44444444000144', 'SP', 11)");
    }
    void TearDown() override {
        if (f) f->Free();
        Aberturas::Registra<Aberturas::TF_Nota_Entrada_Detalhe_Novo>({});
        U_Nota_Entrada_Flags::NotaImportadaXML = false;
        U_Nota_Entrada_Flags::ImportacaoMultiCTe = false;
        ErpTest::TearDown();
    }

    void Categoria(int seq, const std::string& descricao, const std::string& sets) {
        Exec("INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (" +
             std::to_string(seq) + ", '" + descricao + "')");
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET " + sets +
             " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = " + std::to_string(seq));
    }

    // The detail form stand-in, registered before the workspace is created.
    void ComDetalhe() {
        Aberturas::Registra<Aberturas::TF_Nota_Entrada_Detalhe_Novo>([this](rtl::TComponent* owner) {
            detalhe = new DetalheFalso(owner);
            return static_cast<INotaEntradaDetalhe*>(detalhe);
        });
    }

    // The workspace created and shown as its creator does.
    TF_Nota_Entrada_Novo* Abre() {
        f = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
        f->Show();
        return f;
    }
    void Fecha() {
        f->Free();
        f = nullptr;
    }
    db::TQuery& Q() { return *f->Q_Nota_Entrada; }
    void Set(const char* campo, const rtl::Variant& v) { Q().FieldByName(campo).SetValue(v); }

    // A new header with what a clerk types for a paper invoice of supplier
    // 500 (model 01), before it is saved.
    void Novo(int numero = 100, const std::string& serie = "1") {
        Q().Append();
        Set("CODIGO_FORNECEDOR", 500);
        Set("RAZAO_SOCIAL_FORNECEDOR", "FORNECEDOR A LTDA");
        Set("CGC_FORNECEDOR", "22222222000122");
        Set("UF_CLIENTE_FORNECEDOR", "SP");
        Set("SEQUENCIAL_CATEGORIA_ENTRADA", 1);
        Set("NOTA_ENTRADA", numero);
        Set("SERIE", serie);
        Set("ESPECIE", "NF");
        Set("DATA_EMISSAO", rtl::EncodeDate(2026, 2, 20));
        Set("ID_MODELO_DOCUMENTO_EFD", 2);
        Set("CODIGO_MODELO_DOCUMENTO", "01");
        Set("VALOR_TOTAL", 150.0);
    }
    // A new header on a workspace with the detail stand-in, then the case's
    // own changes.
    template <class F>
    void NovoComDetalhe(const F& prepara) {
        ComDetalhe();
        Abre();
        Novo();
        prepara(*this);
    }
    // The save as the edit screens run it; false when a rule refused it.
    bool Grava() {
        try {
            foundation_detail::GravaTransacao(&Q(), nullptr, false, [] {});
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }
    double UltimaNota() { return Scalar("SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA").AsFloat(); }
    int64_t Notas() { return Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger(); }
};

// The workspace over the demo data, with the real detail screen.
class WorkspaceDemo : public testsupport::ErpTest {
protected:
    TF_Nota_Entrada_Novo* f = nullptr;

    void SetUp() override {
        testsupport::ErpTest::SetUp();
        erp.LoadDemo();
        RegistraDetalhe();
        vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
        f = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
        f->Show();
    }
    void TearDown() override {
        f->Free();
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
        testsupport::ErpTest::TearDown();
    }
};

}  // namespace inbound_test
