-- The recipient's person type as the town layout of the service invoice names it.
ALTER TABLE KORVA_NFE.NOTA_FISCAL ADD (
  TIPO_DEST  VARCHAR2(1)
);
