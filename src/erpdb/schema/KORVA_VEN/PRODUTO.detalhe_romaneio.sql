-- Gross weight of a product: its packaging, production tare and class
-- ('CCO' bone-in meat, 'CSO' boneless), and whether the closing asks for it.
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  ID_EMBALAGEM                   NUMBER,
  TARA_PRODUCAO                  NUMBER(15,4),
  TIPO_CLASSIFICACAO             VARCHAR2(3),
  INF_PESO_BRUTO_FECHA_ROMANEIO  NUMBER(1)
);
