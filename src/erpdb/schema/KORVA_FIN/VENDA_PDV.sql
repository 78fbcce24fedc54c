-- Sales at the plant's point of sale; a sale to a producer names his rural
-- property.
CREATE TABLE KORVA_FIN.VENDA_PDV (
  ID_VENDA_PDV          NUMBER NOT NULL PRIMARY KEY,
  ID_PROPRIEDADE_RURAL  NUMBER
);
