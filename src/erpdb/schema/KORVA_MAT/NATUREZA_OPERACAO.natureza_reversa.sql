-- The nature of operation that reverses a nature (a sale's return), as a
-- return invoice prints it per item.
ALTER TABLE KORVA_MAT.NATUREZA_OPERACAO ADD (
  CODIGO_NATUREZA_REVERSA  NUMBER(5,1)
);
