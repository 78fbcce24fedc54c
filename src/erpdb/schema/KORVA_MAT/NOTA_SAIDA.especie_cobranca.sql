-- The collection kind a manual invoice names (the Saphen form shows it in its notes query).
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  ID_ESPECIE_COBRANCA  NUMBER
);
