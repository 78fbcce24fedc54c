-- The authority type that approves titles of the species.
ALTER TABLE KORVA_FIN.ESPECIE_TITULO ADD (
  ID_TIPO_ALCADA  NUMBER
);
