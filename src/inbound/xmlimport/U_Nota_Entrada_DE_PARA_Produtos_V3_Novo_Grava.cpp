// "&Importar": the mapped document posted as one inbound invoice. The
// checks of the screen's entries run first and stop with their message;
// from then on everything runs in one transaction of "Data_Base" under one
// guard: a failure rolls back what was written and comes back as "Erro ao
// importar nota <number> - <what failed>". After the commit the invoice
// stays posted whatever follows.
#include <exception>
#include <string>

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/MemTable.h"
#include "foundation/aberturas/Entrada.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/Exception.h"

namespace {

void PostaEdicao(db::TDataSet& d) {
    if (d.State() == db::dsEdit || d.State() == db::dsInsert) d.Post();
}

}  // namespace

db::TDatabase& TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::IniciaGravacao(const std::string& Erro) {
    geraCustoMedio = false;
    // Each posting records the freight mapping of its own category; one
    // rolled back leaves nothing behind.
    ParametroCteGravadoTela() = false;
    DefineCategoriaGravacao();
    ConfereAntesDaGravacao();
    db::TDatabase* base = db::TDatabase::Find("Data_Base");
    if (!base) throw rtl::Exception(Erro + "Banco de dados não conectado");
    if (!base->InTransaction()) base->StartTransaction();
    return *base;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PostaEdicoesGravacao() {
    PostaEdicao(*RxMemoryData);
    PostaEdicao(*RxMDistribuicaoCusto);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaDependentesNota(double Nota) {
    GravaVinculosFornecedor();
    AgrupaItensGravacao();
    GravaMemoriaMapeamento();
    GravaItensNota(Nota);
    GravaDistribuicaoNota(Nota);
    GravaOrdensCompraNota(Nota);
    GravaTitulosNota(Nota);
    GravaDocumentosRelacionados(Nota);
    AtualizaCaixasNota(Nota);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_GravaClick(rtl::TObject* /*Sender*/) {
    db::TDatabase* base = &IniciaGravacao("Erro ao importar nota " + NumeroNota + " - ");
    try {
        PostaEdicoesGravacao();
        ConfereItensGravacao();
        GeraDistribuicaoOrdemCompra();
        GeraDistribuicaoMultiCTe();
        GeraDistribuicaoFrete();
        CopiaDistribuicaoGravacao();
        ConfereDistribuicaoGravacao();
        ConfereTitulosGravacao();
        DefineParceiroGravacao();
        const double nota = GravaCabecalhoNota();
        if (F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->DetalheNovo) {
            double* importada = F_Nota_Entrada_Novo->DetalheNovo->Membros().SequenceNotaEntradaImportacao;
            if (importada) *importada = nota;
        }
        verificaOrdemCompraDireta();
        GravaVinculosNota(nota);
        GravaDependentesNota(nota);
        U_Nota_Entrada_Flags::ImportadoComInconsistencia = false;
        U_Nota_Entrada_Flags::NotaImportadaXML = true;
        if (base->InTransaction()) base->Commit();

        FechaNotaGravada(nota);
        MensagensGravacao(nota);
        AbreNotaGravada(nota);
    } catch (const std::exception& e) {
        // After the commit there is nothing left to undo.
        if (base->InTransaction()) base->Rollback();
        throw rtl::Exception("Erro ao importar nota " + NumeroNota + " - " + e.what());
    }
}
