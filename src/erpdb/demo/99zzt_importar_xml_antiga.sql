-- "&Grava" on the oldest XML import of company 1: the freight category
-- of the CT-e 1.04 relates the documents it transports, and the cattle
-- producer's paper invoice 9001 of 19/05/2011 (7.500,00) stands among the
-- producer notes, so that the CT-e relates it; invoice 9002 is not there
-- and the company's NF-e 3333 relates its outbound note.
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET RELACIONAR_DOCUMENTOS = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 9944002;
INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, ESPECIE,
  MODELO_DOCUMENTO_FISCAL, DATA_EMISSAO, VALOR_TOTAL)
  VALUES (9953001, 9001, '3', 'NF', 6, TO_DATE('19/05/2011','DD/MM/YYYY'), 7500);
-- The freight material is allowed in the meat chamber, where its cost goes.
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (9944001, '9944003', 1);
