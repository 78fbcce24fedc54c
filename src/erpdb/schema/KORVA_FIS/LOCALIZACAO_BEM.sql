-- Where an inbound item's assets go: so many assets to each cost object.
CREATE TABLE KORVA_FIS.LOCALIZACAO_BEM (
  ID_LOCALIZACAO_BEM       NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ITEM_ENTRADA  NUMBER,
  CODIGO_OBJETO_CUSTO      NUMBER,
  QUANTIDADE               NUMBER
);
