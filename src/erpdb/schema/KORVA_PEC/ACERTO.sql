-- The settlement of a cattle purchase order and its documents: its
-- advance and its date show with the notes its payable titles pay.
CREATE TABLE KORVA_PEC.ACERTO (
  ID_ACERTO              NUMBER NOT NULL PRIMARY KEY,
  ID_ORDEM_COMPRA_GADO   NUMBER,
  CODIGO_EMPRESA         NUMBER,
  ENCERRADO              NUMBER(1),
  VALOR_ADIANTAMENTO     NUMBER(15,2),
  DATA_ACERTO            DATE
);
