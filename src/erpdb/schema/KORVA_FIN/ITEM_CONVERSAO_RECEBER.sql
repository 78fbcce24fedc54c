-- The titles of a conversion: one row per origin title (replaced) and one
-- per destination title (created); ORIGEM "B" marks a destination born
-- from a substitute or complementary slip.
CREATE TABLE KORVA_FIN.ITEM_CONVERSAO_RECEBER (
  SEQUENCIAL_ITEM_CONVERSAO  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_CONVERSAO       NUMBER NOT NULL,
  SEQUENCIAL_TITULO_ORIGEM   NUMBER,
  SEQUENCIAL_TITULO_DESTINO  NUMBER,
  ORIGEM                     VARCHAR2(1)
);
