-- The animal transit guides of a cattle receipt.
CREATE TABLE KORVA_PEC.GTA (
  ID_GTA               NUMBER NOT NULL,
  ID_RECEBIMENTO_GADO  NUMBER,
  NUMERO_GTA           VARCHAR2(20),
  CONSTRAINT PK_GTA PRIMARY KEY (ID_GTA)
);
