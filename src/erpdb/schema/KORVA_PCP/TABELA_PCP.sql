-- Production tables: a day's production run of a plant (OPERACAO 'C' for a
-- reclassification of products into others).
CREATE TABLE KORVA_PCP.TABELA_PCP (
  ID_TABELA_PCP   NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA  NUMBER,
  ID_FAMILIA      NUMBER,
  OPERACAO        VARCHAR2(1),
  DATA_CRIACAO    DATE
);
