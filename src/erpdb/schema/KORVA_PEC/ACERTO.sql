-- The settlement of a cattle purchase order and its documents.
CREATE TABLE KORVA_PEC.ACERTO (
  ID_ACERTO              NUMBER NOT NULL PRIMARY KEY,
  ID_ORDEM_COMPRA_GADO   NUMBER,
  CODIGO_EMPRESA         NUMBER,
  ENCERRADO              NUMBER(1)
);
