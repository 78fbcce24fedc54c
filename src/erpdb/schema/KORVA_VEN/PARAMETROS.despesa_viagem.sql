-- Trip parameters of a company: deduction of trip expenses from the
-- driver's commission, trip planning, the trip workflow of CT-e.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  ATIVAR_DEDUCAO_COMISSAO         NUMBER(1),
  UTILIZA_PLANEJAMENTO_VIAGEM     NUMBER(1),
  CTE_UTILIZA_WORKFLOW_FE_VIAGEM  NUMBER(1)
);
