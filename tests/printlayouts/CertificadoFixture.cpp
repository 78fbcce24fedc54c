/*
 * Drives the printing dialog over a small invoice in the test database and can put a test layout
 * in place of registered exports. SetUp inserts the rows, Configura names the guide and the
 * certificate, NoDialogo opens the dialog and hands its form to the test, and Imprime clicks a
 * button there and returns the first page, from which Celula cuts single cells. The test layout
 * leaves its findings in namespace variables that outlive a test, so SetUp resets them, and
 * TearDown restores the exports.
 */
#include "CertificadoFixture.h"

#include <unistd.h>

#include <filesystem>

#include "boundary/U_Impressao.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "printlayouts/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace certificados {

TChamada UltimaChamada;
int Chamadas = 0;
std::function<void(TF&)> CorpoDoLayout;

namespace {

void LayoutDeTeste(TF** f) {
    ++Chamadas;
    TF& d = **f;
    // The record is filled before CorpoDoLayout runs, so changes made by a test's own body do not
    // show in it. Campos puts a semicolon after each field name, the last one included.
    UltimaChamada = {};
    UltimaChamada.JobAberto = d.RDprint1->Aberto();
    UltimaChamada.Linhas = d.RDprint1->TamanhoQteLinhas;
    UltimaChamada.Colunas = d.RDprint1->TamanhoQteColunas;
    UltimaChamada.LPP = int(d.RDprint1->TamanhoQteLPP);
    UltimaChamada.Fonte = int(d.RDprint1->FonteTamanhoPadrao);
    for (int i = 0; i < d.Q_Relatorio->FieldCount(); ++i)
        UltimaChamada.Campos += d.Q_Relatorio->Fields(i).FieldName() + ";";
    if (CorpoDoLayout) CorpoDoLayout(d);
}

}  // namespace

namespace {
// The exports the test layout stands in for, with what they were: the
// module's own layouts come back after the test.
using Rotina = void (*)(TF**);
std::vector<std::pair<std::string, Rotina>> substituidas;
}  // namespace

void CertificadoTest::Registra(const std::string& nome) {
    // Stays null when the lookup throws because nothing is registered under the name.
    Rotina antes = nullptr;
    try {
        antes = U_Impressao::LocalizaRotina<Rotina>(nome);
    } catch (const ErroCarregandoDll&) {
    }
    substituidas.emplace_back(nome, antes);
    U_Impressao::RegistraExportacao(nome, &LayoutDeTeste);
}

void CertificadoTest::SetUp() {
    // The process id keeps test processes that run at the same time from writing to one file.
    porta_ = (std::filesystem::temp_directory_path() / ("certificado_" + std::to_string(::getpid()) + ".prn")).string();
    std::filesystem::remove(porta_);
    UltimaChamada = {};
    Chamadas = 0;
    CorpoDoLayout = nullptr;
    // Items 1 and 2 share product 101, item 3 is the inedible 102, which has no certificate
    // description, and item 4 has no product code. CONFIG_KORVA needs its row here because
    // Configura only updates.
    erp.Script(R"(
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, SIF, ESTABELECIMENTO_ORIGEM)
  VALUES (1, 'FRIGORIFICO TESTE LTDA', 'CHAPECO', 'SC', 'RUA A', '1234', 'PLANTA 1');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF, SIF) VALUES (2, 'FILIAL', 'LAGES', 'SC', NULL);
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, NUMERO)
  VALUES (10, 'MERCADO BOM PRECO', 'CURITIBA', 'PR', 'AV B', '100');
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_CERTIFICADO, ESPECIE_VOLUME, COMESTIVEL)
  VALUES (1, 101, 'CARNE', 'CARNE BOVINA RESFRIADA', 'CAIXAS', 1);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ESPECIE_VOLUME, COMESTIVEL)
  VALUES (2, 102, 'SEBO', 'TAMBOR', 0);
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE_CERTIFICADO, GRAUS_CERTIFICADO, VIAS_CERTIFICADO,
  INFORMAR_NUMERO_SIF, IMPRIME_DADOS_CERTIFICADO) VALUES (1, 2, 4, 2, 1, 0);
INSERT INTO KORVA.CONFIG_KORVA (CALCULO_FATURAMENTO) VALUES (NULL);
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE, SITUACAO, DATA_EMISSAO)
  VALUES (500, 1, 12002, 10, 'I', TO_DATE('27/02/2026', 'DD/MM/YYYY'));
INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, DESCRICAO, QUANTIDADE, PESO)
  VALUES (1, 1, 500, 101, 'CX', 'CARNE', 10, 250.5);
INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, DESCRICAO, QUANTIDADE, PESO)
  VALUES (2, 2, 500, 101, 'CX', 'CARNE', 5, 120.25);
INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, DESCRICAO, QUANTIDADE, PESO)
  VALUES (3, 3, 500, 102, 'TB', 'SEBO', 2, 400);
INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, DESCRICAO, QUANTIDADE, PESO)
  VALUES (4, 4, 500, NULL, 'KG', 'OSSO', 1, 30);
)");
}

void CertificadoTest::TearDown() {
    // Newest first matters when a name was registered twice: the second entry holds the test
    // layout itself, and the first, restored last, brings back the module's own.
    for (auto it = substituidas.rbegin(); it != substituidas.rend(); ++it)
        U_Impressao::RegistraExportacao(it->first, it->second);
    substituidas.clear();
    std::filesystem::remove(porta_);
    CorpoDoLayout = nullptr;
    ErpTest::TearDown();
}

void CertificadoTest::Configura(const std::string& guia, const std::string& certificado, const char* calculo) {
    // There is no WHERE, so the table's single row is changed. A null calculo is stored as a
    // database null.
    Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_GUIA_TRANSITO = :G, IMPRIME_CERTIFICADO_INSPECAO = :C, "
         "CALCULO_FATURAMENTO = :M",
         {{"G", guia}, {"C", certificado}, {"M", calculo ? rtl::Variant(calculo) : rtl::Variant::Null()}});
}

void CertificadoTest::NoDialogo(const std::function<void(TF&)>& acao) {
    // The handler must be in place before the call below opens the dialog. A failed ASSERT inside
    // acao leaves only acao, so the form is still closed.
    erp.Ui().OnModal<TF>("TF_Rel_Nota_Avulsa_Certificado_Inspecao", [&](TF& f) {
        f.RDprint1->PortaComunicacao = porta_;
        acao(f);
        erp.Ui().CloseForm(&f);
    });
    U_Rel_Nota_Avulsa_Certificado_Inspecao::Imprime(kSequencial);
}

std::string CertificadoTest::Imprime(TF& f, int tipo, bool visualiza) {
    f.rgTipoDocumento->SetItemIndex(tipo);
    // Registered before the click, because the preview opens as a modal form during it and has to
    // be closed for the click to return.
    if (visualiza) erp.Ui().OnModal("RDprintPreview", [&](vcl::TCustomForm& p) { erp.Ui().CloseForm(&p); });
    EXPECT_TRUE(erp.Ui().Click(visualiza ? f.B_Visualiza : f.B_Imprime));
    const rdprint::TJob* job = f.RDprint1->Job();
    // Only the first page is returned; without a job or a page the result is empty.
    return job && !job->Paginas.empty() ? job->TextoSemCorte(0) : std::string();
}

std::string Celula(const std::string& pagina, int linha, int coluna, int n) {
    size_t inicio = 0;
    for (int l = 1; l < linha; ++l) {
        inicio = pagina.find('\n', inicio);
        if (inicio == std::string::npos) return {};
        ++inicio;
    }
    const std::string texto = pagina.substr(inicio, pagina.find('\n', inicio) - inicio);
    return rtl::Copy(texto, coluna, n);
}

}  // namespace certificados
