-- The town's service activity code of a service invoice.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  CODIGO_ATIVIDADE_SERVICO  VARCHAR2(20)
);
