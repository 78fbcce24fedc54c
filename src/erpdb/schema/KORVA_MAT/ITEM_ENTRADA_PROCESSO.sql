-- The social-security retention of an inbound item not withheld because of
-- an administrative or judicial process: TIPO "P" principal, "A" additional.
CREATE TABLE KORVA_MAT.ITEM_ENTRADA_PROCESSO (
  ID_ITEM_ENTRADA_PROCESSO     NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ITEM_ENTRADA      NUMBER NOT NULL,
  ID_REINF_PROCESSO_SUSPENSAO  NUMBER,
  TIPO                         VARCHAR2(1) NOT NULL,
  VALOR                        NUMBER(15,2)
);
