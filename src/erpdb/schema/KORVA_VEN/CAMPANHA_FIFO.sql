-- FIFO campaigns: time-limited sales actions that push older stock of the
-- listed products.
CREATE TABLE KORVA_VEN.CAMPANHA_FIFO (
  ID_CAMPANHA_FIFO       NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA         NUMBER,
  ID_FAIXA_FIFO          NUMBER,
  DESCRICAO              VARCHAR2(100),
  DATA_VIGENCIA_INICIAL  DATE,
  DATA_VIGENCIA_FINAL    DATE
);
