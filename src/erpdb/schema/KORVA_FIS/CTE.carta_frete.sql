-- The service total a freight letter's CT-e shows.
ALTER TABLE KORVA_FIS.CTE ADD (
  VALOR_PRESTACAO_SERVICO_TOTAL  NUMBER(15,2)
);
