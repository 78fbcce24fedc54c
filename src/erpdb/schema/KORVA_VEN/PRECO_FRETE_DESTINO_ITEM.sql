-- A destination of a price table: its delivery sector (null: any) and how
-- its value counts (TIPO_VALOR F closed, P per kg, C combined, K kg bands,
-- M per km, V tariff; TIPO R real weight, C fleet capacity).
CREATE TABLE KORVA_VEN.PRECO_FRETE_DESTINO_ITEM (
  ID_PRECO_FRETE_DESTINO_ITEM  NUMBER NOT NULL PRIMARY KEY,
  ID_PRECO_FRETE_DESTINO       NUMBER NOT NULL,
  ID_SETOR_ENTREGA             NUMBER,
  TIPO_VALOR                   VARCHAR2(2),
  TIPO                         VARCHAR2(1),
  FATOR                        NUMBER(15,4),
  VALOR_BONUS_KM               NUMBER(15,4),
  VALOR_BONUS_KM_PESO          NUMBER(15,4),
  FAIXA_KM_INICIAL             NUMBER(15,2),
  PESO_MAXIMO                  NUMBER(15,3)
);
