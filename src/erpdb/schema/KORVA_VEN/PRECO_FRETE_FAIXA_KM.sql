-- Distance bands of a destination: the freight of a trip within the band
-- and the value per kilometre of a tariff.
CREATE TABLE KORVA_VEN.PRECO_FRETE_FAIXA_KM (
  ID_PRECO_FRETE_FAIXA_KM      NUMBER NOT NULL PRIMARY KEY,
  ID_PRECO_FRETE_DESTINO_ITEM  NUMBER NOT NULL,
  KM_INICIAL                   NUMBER(15,2),
  KM_FINAL                     NUMBER(15,2),
  VALOR                        NUMBER(15,4),
  VALOR_KM                     NUMBER(15,4)
);
