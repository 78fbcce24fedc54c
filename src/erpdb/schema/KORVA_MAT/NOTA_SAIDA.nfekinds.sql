-- A manual invoice's own plate and the earlier note it complements.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  PLACA_VEICULO                  VARCHAR2(10),
  UF_PLACA                       VARCHAR2(2),
  SEQUENCIAL_NOTA_COMPLEMENTADA  NUMBER
);
