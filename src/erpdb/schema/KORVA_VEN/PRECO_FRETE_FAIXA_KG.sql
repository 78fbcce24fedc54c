-- Weight bands of a destination priced by kilograms.
CREATE TABLE KORVA_VEN.PRECO_FRETE_FAIXA_KG (
  ID_PRECO_FRETE_FAIXA_KG      NUMBER NOT NULL PRIMARY KEY,
  ID_PRECO_FRETE_DESTINO_ITEM  NUMBER NOT NULL,
  PESO_INICIAL                 NUMBER(15,3),
  PESO_FINAL                   NUMBER(15,3),
  VALOR                        NUMBER(15,4)
);
