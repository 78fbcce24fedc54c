-- The origin of a fuel product: imported or the producer's state and share.
CREATE TABLE KORVA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL (
  ID_PRODUTO_ORIGEM_COMBUSTIVEL  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_PRODUTO             NUMBER NOT NULL,
  IND_IMPORT                     NUMBER(1),
  UF_PRODUTOR                    VARCHAR2(2),
  PERCENTUAL_ORIGEM              NUMBER(9,4)
);
