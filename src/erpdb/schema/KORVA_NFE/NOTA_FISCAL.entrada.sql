-- Who issued the document: 0 the firm itself.
ALTER TABLE KORVA_NFE.NOTA_FISCAL ADD (
  EMITENTE  NUMBER(1)
);
