-- The material's code in the import of products (shown by the own-material search).
ALTER TABLE KORVA_MAT.MATERIAL ADD (CODIGO_PRODUTO_IMPORTACAO VARCHAR2(30));
