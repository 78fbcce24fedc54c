-- A carcass quarter: the slaughtered animal it comes from, its side and the
-- batch it entered production as.
CREATE TABLE KORVA_PCP.QUARTEIO (
  ID_QUARTEIO        NUMBER NOT NULL,
  ID_REGISTRO_ABATE  NUMBER,
  ID_LOTE_ENTRADA    NUMBER,
  BANDA              NUMBER,
  CONSTRAINT PK_QUARTEIO PRIMARY KEY (ID_QUARTEIO)
);
