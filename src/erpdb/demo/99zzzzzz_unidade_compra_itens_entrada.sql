-- Every stored inbound item was bought in some unit: the seed items without
-- one take their material's own (factor 1).
UPDATE KORVA_MAT.ITEM_ENTRADA I
   SET CODIGO_UNIDADE_MEDIDA = (SELECT M.CODIGO_UNIDADE_MEDIDA FROM KORVA_MAT.MATERIAL M
                                 WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL)
 WHERE I.CODIGO_UNIDADE_MEDIDA IS NULL;
